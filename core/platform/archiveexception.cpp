/*
 * Builds an archive exception whose message puts "Archive error: " before the reason.
 */
#include "core/platform/archiveexception.h"

CArchiveException::CArchiveException(Cause cause, const std::string& strReason)
    : CException("Archive error: " + strReason), m_cause(cause) {}
