/*
 * Runs CheckCase over a table of cases against a three-attribute model with one discrete, one
 * continuous and one ignored attribute; each case is built from a cell count and a fill function
 * and must return exactly the message given.
 */
#include "core/data/casecheck.h"

#include <gtest/gtest.h>

#include "core/data/instance.h"

namespace {

// outlook (sunny, overcast, rain), humidity (a number), note (ignored).
const std::vector<CaseAttribute> kWeather = {
    {"outlook", CaseAttribute::Discrete, 3},
    {"humidity", CaseAttribute::Continuous, 0},
    {"note", CaseAttribute::Ignored, 0},
};

TEST(CaseCheckTest, RefusesACaseThatDoesNotFitTheAttributes) {
  // Each row names the case for the failure output, sets how many cells the CInstance has, fills
  // some of them, and gives the message CheckCase must return.
  const struct {
    const char* pszCase;
    int nCells;
    void (*fill)(CInstance&);
    const char* pszMessage;  // empty: the case fits
  } cases[] = {
      {"all unknown", 3, [](CInstance&) {}, ""},
      {"every kind known", 3,
       [](CInstance& c) {
         c.SetDiscrete(0, 3);
         c.SetContinuous(1, 70);
         // The ignored note takes a number here and a discrete 9 in a later row; neither is
         // checked.
         c.SetContinuous(2, 1);
       },
       ""},
      {"an ignored attribute takes a value", 3, [](CInstance& c) { c.SetDiscrete(2, 9); }, ""},
      {"too few cells", 2, [](CInstance&) {},
       "The case does not match the model: it holds 2 values for 3 attributes."},
      {"too many cells", 4, [](CInstance&) {},
       "The case does not match the model: it holds 4 values for 3 attributes."},
      {"one cell", 1, [](CInstance&) {},
       "The case does not match the model: it holds 1 value for 3 attributes."},
      {"index past the values", 3, [](CInstance& c) { c.SetDiscrete(0, 4); },
       "The case does not match the model: attribute \"outlook\" has no value 4."},
      {"index 0", 3, [](CInstance& c) { c.SetDiscrete(0, 0); },
       "The case does not match the model: attribute \"outlook\" has no value 0."},
      {"a number for a discrete attribute", 3, [](CInstance& c) { c.SetContinuous(0, 2); },
       "The case does not match the model: attribute \"outlook\" takes one of its values, not a "
       "number."},
      {"a value for a continuous attribute", 3, [](CInstance& c) { c.SetDiscrete(1, 1); },
       "The case does not match the model: attribute \"humidity\" takes a number."},
  };
  for (const auto& c : cases) {
    // A fresh instance per row keeps one row's cells out of the next; cells no fill sets count as
    // unknown, as the first row expects.
    CInstance inst(c.nCells);
    c.fill(inst);
    EXPECT_EQ(CheckCase(inst, kWeather), c.pszMessage) << c.pszCase;
  }
}

}  // namespace
