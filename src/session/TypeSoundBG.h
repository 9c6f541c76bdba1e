/*
 * Names the background tracks that SoundManager::PlaySoundBG chooses between.
 */
#pragma once

enum class TypeSoundBG { Menu = 0, Gameplay = 1, SlotMachine = 2 };
