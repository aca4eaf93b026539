#pragma once

// Registers the archivable classes of the data-set folder.
void RegisterDataClasses();
