#pragma once

// Registers the survival components and reads the wave table, so a bad one stops start-up.
void RegisterSurvivalComponents();
