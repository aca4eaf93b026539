/*
 * Pushes the wait cursor onto Qt's application-wide override-cursor stack on construction and pops
 * it on destruction.
 */
#include "gui/platform/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() {
  QGuiApplication::restoreOverrideCursor();
}
