/*
 * Names the plant's phases; only Idling lets an attack begin.
 */
#pragma once

enum class PlantState {
    Posing = 0,
    Dead = 1,
    Creating = 2,
    Idling = 3,
    AttackJerkingUp = 4,
    AttackOpeningHead = 5,
    AttackClosingHead = 6,
    AttackJerkingDown = 7,
    AttackEnding = 8,
    Dying = 9,
};
