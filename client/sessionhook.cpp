/*
 * Keeps the listener table in a shared object that the hook owns and that each subscription only
 * watches through a weak pointer, so a subscription can end after the hook is gone. Subscribe
 * numbers listeners from 1, leaving 0 to mean no subscription, and ending a subscription erases
 * its number. Notifications walk a snapshot of the numbers and look each one up again, so a
 * subscription ended during a notification is not told.
 */
#include "client/sessionhook.h"

#include <utility>
#include <vector>

namespace velkor {

CSessionHook::CSubscription::CSubscription(std::weak_ptr<Listeners> pListeners, int nId)
    : m_pListeners(std::move(pListeners)), m_nId(nId) {}

// The moved-from subscription is left with id 0 and an empty pointer, so its destructor erases
// nothing.
CSessionHook::CSubscription::CSubscription(CSubscription&& other) noexcept
    : m_pListeners(std::move(other.m_pListeners)), m_nId(std::exchange(other.m_nId, 0)) {}

CSessionHook::CSubscription& CSessionHook::CSubscription::operator=(
    CSubscription&& other) noexcept {
  if (this != &other) {
    // The subscription held before the move is ended first; otherwise its listener would stay
    // registered with nothing left to end it.
    Reset();
    m_pListeners = std::move(other.m_pListeners);
    m_nId = std::exchange(other.m_nId, 0);
  }
  return *this;
}

CSessionHook::CSubscription::~CSubscription() {
  Reset();
}

void CSessionHook::CSubscription::Reset() {
  // Once the hook is gone, lock gives null and there is nothing to erase.
  if (const std::shared_ptr<Listeners> pListeners = m_pListeners.lock()) {
    pListeners->byId.erase(m_nId);
  }
  m_pListeners.reset();
  m_nId = 0;
}

CSessionHook::CSubscription CSessionHook::Subscribe(ModelDeleting onModelDeleting,
                                                    DataReplacing onDataReplacing) {
  const int nId = m_pListeners->nNextId++;
  m_pListeners->byId.emplace(nId, Listener{std::move(onModelDeleting), std::move(onDataReplacing)});
  return CSubscription(m_pListeners, nId);
}

template <typename Call>
void CSessionHook::ForEachListener(Call call) const {
  // Ids are snapshotted here, so a listener subscribed during the call is not told this time.
  std::vector<int> ids;
  for (const auto& entry : m_pListeners->byId) {
    ids.push_back(entry.first);
  }
  for (const int nId : ids) {
    const auto found = m_pListeners->byId.find(nId);
    if (found != m_pListeners->byId.end()) {
      // A copy: the listener may end its subscription while it runs.
      const Listener listener = found->second;
      call(listener);
    }
  }
}

void CSessionHook::NotifyModelDeleting(const CObject* pModel) const {
  ForEachListener([pModel](const Listener& listener) {
    if (listener.onModelDeleting) {
      listener.onModelDeleting(pModel);
    }
  });
}

void CSessionHook::NotifyDataReplacing() const {
  ForEachListener([](const Listener& listener) {
    if (listener.onDataReplacing) {
      listener.onDataReplacing();
    }
  });
}

}  // namespace velkor
