#pragma once

#include "motion/Runner2PlayerMotor.h"

/// A dormant runner motor that is the same as `Runner2PlayerMotor` in every field, value and step.
class Runner3PlayerMotor : public Runner2PlayerMotor {};
