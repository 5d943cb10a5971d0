#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Text;

// Says on a shop line what it does now and what the next step makes of it ("Fire rate 8 → 9
// rounds a second"), rewritten whenever the line's count changes.
class UpgradeInfo : public Component {
  public:
    std::string line;  // a line of the shop's catalogue: "FireRate", "Armor", "Radar", ...
    Text* text = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Update() override;

  private:
    int shownCount_ = -1;
};

}  // namespace gp
