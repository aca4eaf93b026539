/*
 * Deletes every object the list holds, then empties the list so no deleted pointers stay behind.
 */
#include "core/models/ownedlist.h"

#include "core/platform/object.h"

void DeleteElements(CObArray& list) {
  for (CObject* pObject : list) {
    delete pObject;
  }
  list.RemoveAll();
}
