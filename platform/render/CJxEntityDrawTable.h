#pragma once
// Which function draws which kind of entity: one entry per entity class,
// looked up for an entity's class or the nearest class it derives from. A
// class without an entry is not drawn.
#include <unordered_map>

class OdDbEntity;
class OdRxClass;
class CJxGraphicsBuilder;

class CJxEntityDrawTable {
public:
  // Turns the entity's data into graphics through the builder.
  using DrawFunction = void (*)(const OdDbEntity& entity, CJxGraphicsBuilder& builder);

  // A table with the functions of every entity kind this library draws
  // (the kit's classes must be registered).
  static CJxEntityDrawTable Standard();

  void Register(const OdRxClass* cls, DrawFunction function);
  void Unregister(const OdRxClass* cls);
  DrawFunction Find(const OdRxClass* cls) const;

private:
  std::unordered_map<const OdRxClass*, DrawFunction> m_functions;
};
