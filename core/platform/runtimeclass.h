#pragma once

#include <cstdint>
#include <string_view>

class CObject;
class CArchive;

// Run-time description of a class: its name as archives carry it, its schema,
// a factory for dynamic creation by name and its base class.
struct CRuntimeClass {
  const char* m_lpszClassName;
  uint16_t m_wSchema;  // kNotSerializable for classes that archives never hold
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  static constexpr uint16_t kNotSerializable = 0xFFFF;

  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Adds a class to the registry that archives consult by name.
  static void Register(const CRuntimeClass* pClass);
  // The registered class of that name, or null. The core's own classes are
  // registered before the first lookup.
  static const CRuntimeClass* FromName(std::string_view name);
};

// Registers every class of velkor_core; runs once, before the first lookup.
void RegisterCoreClasses();

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  static const CRuntimeClass* GetThisClass() {  \
    return &class##class_name;                  \
  }                                             \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNAMIC(class_name)      \
  static CObject* CreateObject();  \
  friend CArchive& operator>>(CArchive& ar, class_name*& pObject);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, factory)            \
  const CRuntimeClass class_name::class##class_name = {#class_name, schema, factory,    \
                                                       RUNTIME_CLASS(base_class_name)}; \
  const CRuntimeClass* class_name::GetRuntimeClass() const {                            \
    return RUNTIME_CLASS(class_name);                                                   \
  }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, CRuntimeClass::kNotSerializable, nullptr)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                           \
  CObject* class_name::CreateObject() {                                                 \
    return new class_name;                                                              \
  }                                                                                     \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pObject) {                            \
    pObject = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));       \
    return ar;                                                                          \
  }
