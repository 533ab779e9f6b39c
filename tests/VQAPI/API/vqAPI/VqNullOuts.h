#pragma once
// The getters of every interface class, generated from the API catalogue:
// each called with null out-parameters, and those that hand out objects,
// which lead from one object to the next.
#include <vqObject.h>
#include <functional>
#include <vector>

namespace nullouts {

using Found = std::function<void(vqObject*)>;

// A getter of the class of type id `type`, called with every out-parameter
// null on an object of that class; its answer.
struct Case {
  vqObjectType_e type;
  const char* cls;
  const char* method;
  int (*call)(vqObject*);
};

// A getter that hands out one object or a list of them: `reach` calls it on
// an object of the class with neutral inputs and passes on what it found.
struct Reacher {
  vqObjectType_e type;
  const char* method;
  void (*reach)(vqObject*, Found const&);
};

std::vector<Case> const& cases();
std::vector<Reacher> const& reachers();

} // namespace nullouts
