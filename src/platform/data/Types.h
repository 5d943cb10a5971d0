#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace gp {

// Component types by the names data files use. Each folder registers its types in one
// plain function (RegisterBattleTypes, ...), called once at start-up; registering again
// is harmless.
class Types {
  public:
    template <class T>
    static void Register(std::string name) {
        TypeInfo& info = TypeInfo::Of<T>();
        info.name = name;
        Add(std::move(name), info);
    }
    static const TypeInfo* Find(std::string_view name);

  private:
    static void Add(std::string name, TypeInfo& info);
};

}  // namespace gp
