#pragma once

#include <string>

class CBayesData;
class CCategorizer;
class CInstance;

namespace posteron {

// Empty when the model can classify: it is trained, from some cases.
// Otherwise the message that says why not.
std::string CheckModel(const CBayesData& model);

// Empty when the model can classify and the case matches its attributes: one
// cell per attribute, a number for a continuous attribute, a value of the
// model for any other. Otherwise the message that says why not.
std::string CheckCase(const CBayesData& model, const CInstance& inst);

// Shows the categorizer's last classification of the case in the modal
// result dialog: the case's known values, then every class with its score
// and its number of training cases.
void ShowResult(const CBayesData& model, const CCategorizer& categorizer, const CInstance& inst);

}  // namespace posteron
