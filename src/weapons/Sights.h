#pragma once

namespace gp {

class Camera;
class MeshRenderer;

// What both guns do with their sights and cameras.

// Moves the camera's field of view toward `target`, `rate` of the way per second (the
// frame's share clamped to all of it).
void ZoomToward(Camera& camera, float target, float rate);

// Shows the iron sights' renderer when the sights are fitted or always shown, hides it
// otherwise; an absent renderer is skipped.
void FitIronSightsRenderer(MeshRenderer* renderer, bool ironSights, bool alwaysShow);

}  // namespace gp
