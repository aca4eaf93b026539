#pragma once

#include <memory>

class CArchive;
class CBayesData;
class CDrawInfo;

// What a naive Bayes view file (.nbf) holds: a model and the drawing settings
// it was shown with. The file is one archive of the model's serialized form
// followed by the settings', with no object header, class name or schema
// before either.
struct CBayesView {
  std::unique_ptr<CBayesData> pModel;
  std::unique_ptr<CDrawInfo> pDrawInfo;
};

void StoreBayesView(CArchive& ar, CBayesData& model, CDrawInfo& drawInfo);
// Reads a model and its settings into new objects and checks that they can
// be shown: the model must be trained, and the settings' layout sizes lie
// within 0 to 1000 pixels and their zoom and pie ratio at most 4. Throws
// CArchiveException for a file that breaks the layout or holds what cannot
// be shown.
CBayesView LoadBayesView(CArchive& ar);
