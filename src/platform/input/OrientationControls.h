#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/Fields.h"

namespace gp {

class GameObject;

// The device's orientation as a heading (degrees about the vertical, positive to the
// right), a pitch (degrees, positive up, clamped to [minPitch, maxPitch]) and a roll.
// Two child objects feed it, one with a GyroscopeInput, one with an AccelerometerInput;
// the game switches them on and off as whole objects, and only an active one feeds.
// Roll shows in rotation() only: it never changes the heading or the pitch.
class OrientationControls : public Component {
  public:
    float minPitch = -15.0f;
    float maxPitch = 60.0f;
    // Factors on the gyroscope's (or its stand-in's) turning: below 1 makes the aim finer.
    float gyroHeadingAmplifier = 1.0f;
    float gyroPitchAmplifier = 1.0f;
    GameObject* gyroInput = nullptr;
    GameObject* accelInput = nullptr;
    // The player's look sensitivity: a factor on both gyroscope amplifiers of every control.
    static inline ClassWide<float> lookSensitivity{1.0f};

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

    float heading() const { return heading_; }
    float pitch() const { return pitch_; }
    float roll() const { return roll_; }
    // The whole orientation: heading, pitch and roll.
    glm::quat rotation() const { return RotationFor(heading_, pitch_, roll_); }
    // Roll about the view axis first, then pitch, then heading.
    static glm::quat RotationFor(float heading, float pitch, float roll);

    void SetGyroHeadingAmplifier(float a) { gyroHeadingAmplifier = a; }
    void SetGyroPitchAmplifier(float a) { gyroPitchAmplifier = a; }
    // The amplifiers as the gyroscope (or the mouse) turns by them: with the look sensitivity.
    float headingGain() const { return gyroHeadingAmplifier * lookSensitivity; }
    float pitchGain() const { return gyroPitchAmplifier * lookSensitivity; }

    // What an input object reports: turns by degrees, and the device's roll.
    void Turn(float headingDegrees, float pitchDegrees);
    void SetRoll(float degrees) { roll_ = degrees; }
    void AddRoll(float degrees);
    // Points the controls (start of a battle, recentring).
    void Reset(float heading = 0.0f, float pitch = 0.0f);

  private:
    float heading_ = 0.0f;
    float pitch_ = 0.0f;
    float roll_ = 0.0f;
};

}  // namespace gp
