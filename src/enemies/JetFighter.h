#pragma once

#include "platform/core/Component.h"

namespace gp {

// The jet fighter (both flight patterns). It leaves at the end of its path; the path stays.
class JetFighter : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &JetFighter::Despawn); }
    void Despawn();
};

}  // namespace gp
