#pragma once

// Registers the archivable classes of the naive Bayes engine.
void RegisterNaiveBayesClasses();
