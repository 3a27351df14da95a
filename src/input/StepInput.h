// What the player's controls say in one simulation step, as one byte: the
// held flight and fire controls and a press of the tongue. A replay stores
// one such byte per step of play.
#pragma once

#include <cstdint>

namespace plinkastrovenor::input {

enum StepInputBit : uint8_t {
  kStepUp = 1u << 0,
  kStepDown = 1u << 1,
  kStepLeft = 1u << 2,
  kStepRight = 1u << 3,
  kStepBoost = 1u << 4,
  kStepFire = 1u << 5,
  kStepTongue = 1u << 6,
};

// Whether a step's input holds the control that the GLFW key stands for in
// the game (W, S, A, D, Left Shift, Left Control).
bool stepHoldsKey(uint8_t input, int glfwKey);

}  // namespace plinkastrovenor::input
