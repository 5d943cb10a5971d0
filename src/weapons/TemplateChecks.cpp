/*
 * Reports at most one problem for a template, since a missing one ends the check.
 */
#include "weapons/TemplateChecks.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

void CheckFlyingTemplate(Problems& problems, std::string_view field, const Prefab* prefab) {
    if (!prefab) {
        problems.Error(field, "needs a template");
        return;
    }
    const GameObject* root = prefab->templateObject();
    // A template that has no object to inspect is passed over without a report.
    if (root && !root->GetComponent<Rigidbody>())
        problems.Error(
            field, "template \"" + prefab->name() + "\" needs a Rigidbody on its root: the gun launches it");
}

}  // namespace gp
