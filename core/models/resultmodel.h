#pragma once

class CObject;

// The model a result object carries. A result that the sender fills through
// its setters only lends the model: the holder never deletes it. A result
// read from an archive owns the model it read until the receiver takes it
// with Release; a model nobody took is deleted with the holder.
class CResultModel {
 public:
  CResultModel() = default;
  CResultModel(const CResultModel&) = delete;
  CResultModel& operator=(const CResultModel&) = delete;
  ~CResultModel();

  CObject* Get() const { return m_pModel; }
  // Points at a model that stays its owner's; a model read before and not
  // taken is deleted.
  void Lend(CObject* pModel);
  // Takes ownership of a model that was read.
  void Adopt(CObject* pModel);
  // Hands an owned model to the caller and forgets it; a lent model stays
  // where it is and the result is null.
  CObject* Release();

 private:
  void Reset();

  CObject* m_pModel = nullptr;
  bool m_bOwned = false;
};
