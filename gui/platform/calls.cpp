/*
 * Delivers private messages by slot name through Qt's meta-object invocation, either queued or
 * direct; a null receiver gives false without any call.
 */
#include "gui/platform/calls.h"

#include <QMetaObject>
#include <QObject>

bool PostCall(QObject* pReceiver, const char* pszHandler) {
  return pReceiver != nullptr &&
         QMetaObject::invokeMethod(pReceiver, pszHandler, Qt::QueuedConnection);
}

bool SendCall(QObject* pReceiver, const char* pszHandler) {
  return pReceiver != nullptr &&
         QMetaObject::invokeMethod(pReceiver, pszHandler, Qt::DirectConnection);
}
