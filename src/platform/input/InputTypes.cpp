/*
 * Binds the three input component classes to the names under which data refers to them, so the
 * names must match that data.
 */
#include "platform/input/InputTypes.h"

#include "platform/data/Types.h"
#include "platform/input/AccelerometerInput.h"
#include "platform/input/GyroscopeInput.h"
#include "platform/input/OrientationControls.h"

namespace gp {

void RegisterInputTypes() {
    Types::Register<OrientationControls>("OrientationControls");
    Types::Register<GyroscopeInput>("GyroscopeInput");
    Types::Register<AccelerometerInput>("AccelerometerInput");
}

}  // namespace gp
