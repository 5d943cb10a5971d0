#pragma once

namespace gp {

class Transform;

// One frame of a canopy's drift (a paratrooper's or a supply crate's): down along its own axis
// at `speed`, then a probe straight down from 4 units above it, `deploymentHeight` long, that
// only the ground's layer stops. True when the ground is near: time to let go.
bool DescendUnderCanopy(Transform& canopy, int speed, float deploymentHeight);

// How far above the canopy the probe starts.
inline constexpr float kCanopyProbeRise = 4.0f;

}  // namespace gp
