#pragma once

#include "posteron/posteronapi.h"

class CBayesData;
class CInstance;

// Classifies cases with a trained naive Bayes model. The result dialog shows
// the case's known values and every class with its training count and its
// score, the best class scoring 1. The model and the case stay the caller's
// and are only read; a case that does not match the model, or a model that
// is not trained, is refused with a message.
class POSTERON_API CBayesClassifierInterface {
 public:
  CBayesClassifierInterface();
  ~CBayesClassifierInterface();
  CBayesClassifierInterface(const CBayesClassifierInterface&);
  CBayesClassifierInterface& operator=(const CBayesClassifierInterface&);

  // Classifies the case, one cell per attribute of the model, and shows the
  // result in a modal dialog.
  void InvokeClassifier(CBayesData* model, const CInstance* inst);
  // Opens a modal dialog in which the user types a case and classifies it
  // with "Classify", as often as they like.
  void InvokeClassifier(CBayesData* model);
};
