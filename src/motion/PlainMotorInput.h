#pragma once

#include <glm/glm.hpp>

#include "engine/Input.h"
#include "motion/SwipeReader.h"

/// The input reading the dormant rigid-body motors share: a recognised swipe calls the motor's
/// `Roll`, `Jump`, `MoveLeft` or `MoveRight` with no gate at all, then the arrow keys overwrite the
/// frame's jump and roll requests and move the lane. The engine reports keys as they go down,
/// which stands in for the held keys these motors read.
template <class Motor>
void ReadPlainMotorInput(Motor& motor, const engine::Input& input, int screenWidth,
                         glm::vec2& startingTouch, bool& isSwiping, bool& isJumping,
                         bool& isRolling) {
    if (input.touchCount() == 1) {
        if (auto swipe = swipereader::Read(input, screenWidth, startingTouch, isSwiping)) {
            switch (swipereader::Classify(*swipe)) {
                case swipereader::SwipeAction::Roll:
                    motor.Roll();
                    break;
                case swipereader::SwipeAction::Jump:
                    motor.Jump();
                    break;
                case swipereader::SwipeAction::MoveLeft:
                    motor.MoveLeft();
                    break;
                case swipereader::SwipeAction::MoveRight:
                    motor.MoveRight();
                    break;
            }
        }
    }
    isJumping = input.GetKeyDown(engine::Key::UpArrow);
    isRolling = input.GetKeyDown(engine::Key::DownArrow);
    if (input.GetKeyDown(engine::Key::LeftArrow)) motor.MoveLeft();
    if (input.GetKeyDown(engine::Key::RightArrow)) motor.MoveRight();
}
