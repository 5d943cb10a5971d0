/*
 * Registers the progress record's component type with the platform by name.
 */
#include "progress/ProgressTypes.h"

#include "platform/data/Types.h"
#include "progress/PlayerStats.h"

namespace gp {

void RegisterProgressTypes() { Types::Register<PlayerStats>("PlayerStats"); }

}  // namespace gp
