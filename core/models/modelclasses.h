#pragma once

// Registers the archivable classes of the models folder: the tree, network
// and rule models, item sets, mining options and wire objects.
void RegisterModelClasses();
