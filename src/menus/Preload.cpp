/*
 * Loads the scene named Main_Menu as soon as the component starts.
 */
#include "menus/Preload.h"

#include "platform/core/World.h"

namespace gp {

void Preload::Start() {
    SceneManager::LoadScene("Main_Menu");
}

}  // namespace gp
