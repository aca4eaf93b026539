/*
 * Holds one compile-time array of class names as plain C strings for the test support code.
 */
#pragma once

// The names of the core's classes that archives hold: data sets, naive
// Bayes models with their pies and drawing settings, the other models and
// the wire objects.
namespace testing_support {

// Being inline constexpr, this is one array shared by every file that includes the header. Its
// size of 24 comes from the initializer, so adding a name needs no count changed alongside it.
// Each entry points to a string literal, so the names can be read at compile time, and they are
// spelled as they stand, including the lowercase sets.
inline constexpr const char* kArchiveClasses[] = {"CData",
                                                  "CBayesData",
                                                  "CPie",
                                                  "CDrawInfo",
                                                  "CConnectionObject",
                                                  "CLoginObject",
                                                  "CLoginResultObject",
                                                  "CDTResultObject",
                                                  "CTreeData",
                                                  "CNNResultObject",
                                                  "CNBResultObject",
                                                  "CARResultObject",
                                                  "CARData",
                                                  "CDTOption",
                                                  "CNNOption",
                                                  "CNBOption",
                                                  "CAROption",
                                                  "CTContour",
                                                  "CTNode",
                                                  "CTEdge",
                                                  "CNNData",
                                                  "sets",
                                                  "CCFIData",
                                                  "CRuleData"};

}  // namespace testing_support
