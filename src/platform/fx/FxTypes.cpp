/*
 * Lets data files name particle systems, once this has run at start-up.
 */
#include "platform/fx/FxTypes.h"

#include "platform/data/Types.h"
#include "platform/fx/ParticleSystem.h"

namespace gp {

void RegisterFxTypes() {
    Types::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace gp
