/*
 * Binds the name of each physics component to its C++ class, so that Types can look the class up
 * by that string; a string changed here no longer matches data that uses the old name.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/data/Types.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace gp {

void RegisterPhysicsTypes() {
    Types::Register<Rigidbody>("Rigidbody");
    Types::Register<BoxCollider>("BoxCollider");
    Types::Register<SphereCollider>("SphereCollider");
    Types::Register<CapsuleCollider>("CapsuleCollider");
    Types::Register<MeshCollider>("MeshCollider");
    Types::Register<CharacterJoint>("CharacterJoint");
}

}  // namespace gp
