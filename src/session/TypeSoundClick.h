/*
 * Names the click sounds that SoundManager::PlaySoundClickButton chooses between.
 */
#pragma once

enum class TypeSoundClick { Button = 0, Back = 1, ButtonWeapon = 2, ButtonCharacter = 3 };
