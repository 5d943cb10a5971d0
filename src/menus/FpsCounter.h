#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Text;

// Shows the frames drawn each second, counted over half a second of real time.
class FpsCounter : public Component {
  public:
    Text* text = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Update() override;

  private:
    int frames_ = 0;
    float seconds_ = 0.0f;
    int shown_ = -1;
};

}  // namespace gp
