#include "menus/ControlSchemeMarks.h"

#include "platform/core/GameObject.h"
#include "progress/PlayerStats.h"

namespace gp {

void ControlSchemeMarks::describe(Fields& f) {
    f("gyroscopeMark", gyroscopeMark);
    f("accelerometerMark", accelerometerMark);
}

void ControlSchemeMarks::Validate(Problems& problems) const {
    if (!gyroscopeMark) problems.Error("gyroscopeMark", "expected the gyroscope scheme's mark");
    if (!accelerometerMark) problems.Error("accelerometerMark", "expected the accelerometer scheme's mark");
}

void ControlSchemeMarks::Update() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    const int scheme = stats->ControlScheme();
    gyroscopeMark->SetActive(scheme == kGyroscopeScheme);
    accelerometerMark->SetActive(scheme == kAccelerometerScheme);
}

}  // namespace gp
