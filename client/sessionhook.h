#pragma once

#include <functional>
#include <map>
#include <memory>

class CObject;

namespace velkor {

// Tells every window that keeps pointers into the mining session when they
// are about to dangle: a model is about to be deleted (a result removed, the
// results cleared, the session replaced), or the data sets are about to be
// replaced (new data read, the attribute selection applied, the session
// replaced). Each notification comes while the old objects still exist.
//
// The main dialog owns the one hook; whoever holds session data subscribes
// and keeps the subscription as long as it holds them.
class CSessionHook {
 public:
  using ModelDeleting = std::function<void(const CObject* pModel)>;
  using DataReplacing = std::function<void()>;

 private:
  struct Listener {
    ModelDeleting onModelDeleting;
    DataReplacing onDataReplacing;
  };
  struct Listeners {
    std::map<int, Listener> byId;
    int nNextId = 1;
  };

 public:
  // A subscription, ended when it is destroyed or reset; it may outlive the
  // hook.
  class CSubscription {
   public:
    CSubscription() = default;
    CSubscription(CSubscription&& other) noexcept;
    CSubscription& operator=(CSubscription&& other) noexcept;
    ~CSubscription();

    void Reset();

   private:
    friend class CSessionHook;
    CSubscription(std::weak_ptr<Listeners> pListeners, int nId);

    std::weak_ptr<Listeners> m_pListeners;
    int m_nId = 0;
  };

  CSessionHook() = default;
  CSessionHook(const CSessionHook&) = delete;
  CSessionHook& operator=(const CSessionHook&) = delete;

  // Either function may be empty. A listener may end its own or another
  // subscription while it is being notified.
  [[nodiscard]] CSubscription Subscribe(ModelDeleting onModelDeleting,
                                        DataReplacing onDataReplacing = {});

  void NotifyModelDeleting(const CObject* pModel) const;
  void NotifyDataReplacing() const;

 private:
  // Calls the member of every listener subscribed when the call starts and
  // still subscribed when its turn comes.
  template <typename Call>
  void ForEachListener(Call call) const;

  std::shared_ptr<Listeners> m_pListeners = std::make_shared<Listeners>();
};

}  // namespace velkor
