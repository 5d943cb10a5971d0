/*
 * Makes DespawnAfter known to data files under that name.
 */
#include "platform/pool/PoolTypes.h"

#include "platform/data/Types.h"
#include "platform/pool/DespawnAfter.h"

namespace gp {

void RegisterPoolTypes() {
    Types::Register<DespawnAfter>("DespawnAfter");
}

}  // namespace gp
