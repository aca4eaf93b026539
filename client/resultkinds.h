#pragma once

#include <string_view>

class CObject;

namespace velkor {

// The kind tags the session keeps beside its models.
inline constexpr char kTagTree[] = "Tree";
inline constexpr char kTagNN[] = "NN";
inline constexpr char kTagBayes[] = "Bayes";
inline constexpr char kTagRules[] = "AR";

// The class of the models a tag stands for; null for an unknown tag.
const char* ModelClassOfTag(std::string_view tag);

// Whether a model read from a file or a reply can be shown and used: rules
// hold a rule model, a naive Bayes model has been trained.
bool IsUsableModel(const CObject& model);

}  // namespace velkor
