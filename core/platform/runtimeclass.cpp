/*
 * Keeps a process-wide map from class name to run-time description behind a reader-writer lock:
 * Register takes it exclusively, while FromName shares it after making sure the core classes were
 * registered once.
 */
#include "core/platform/runtimeclass.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace {

struct Registry {
  std::shared_mutex mutex;
  std::map<std::string, const CRuntimeClass*, std::less<>> classes;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void EnsureCoreClasses() {
  static std::once_flag once;
  std::call_once(once, RegisterCoreClasses);
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // Walks the base-class chain starting at this class itself, so a class counts as derived from
  // itself.
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
    if (p == pBaseClass) {
      return true;
    }
  }
  return false;
}

void CRuntimeClass::Register(const CRuntimeClass* pClass) {
  Registry& registry = TheRegistry();
  const std::unique_lock lock(registry.mutex);
  // A second class under the same name replaces the first.
  registry.classes.insert_or_assign(pClass->m_lpszClassName, pClass);
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  EnsureCoreClasses();
  Registry& registry = TheRegistry();
  const std::shared_lock lock(registry.mutex);
  const auto found = registry.classes.find(name);
  return found != registry.classes.end() ? found->second : nullptr;
}
