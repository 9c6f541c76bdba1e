#pragma once

// Builds a round of the scene "GamePlay": the round's own objects (camera, backdrop, boundaries,
// "EndMessage", "SoundEffect", the set-up and the loadout), both fighters, their health bars and
// loadouts, and the HUD, wired to each other. The set-up then builds the arena.
void BuildGamePlayScene();

// Computer against computer (the sim): player 1 is steered by the computer too, chasing player 2's
// torso. Applies to the rounds built from now on.
void SetComputerPlayer1(bool on);
