#include "client/client.h"

#include <QElapsedTimer>
#include <algorithm>
#include <utility>

#include "client/resultkinds.h"
#include "client/serverconnsocket.h"
#include "client/velkordlg.h"
#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/nboption.h"
#include "core/models/nbresultobject.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/nnresultobject.h"
#include "core/models/tcontour.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/archive.h"
#include "core/platform/fileexception.h"
#include "core/platform/numbers.h"
#include "core/platform/obarray.h"
#include "core/platform/sinks.h"
#include "core/platform/streamfile.h"
#include "gui/platform/qttext.h"
#include "gui/platform/waitcursor.h"

namespace velkor {

namespace {

constexpr size_t kArchiveBuffer = 4096;

uint16_t g_nTestPort = 0;
int g_nTestStallLimit = 0;

int StallLimit() {
  return g_nTestStallLimit != 0 ? g_nTestStallLimit : CClient::kStallLimit;
}

// The log lines of the conversation; code 6 has two and is written apart.
const char* LogText(int nCode) {
  switch (nCode) {
    case 5:
      return "Learning cancelled\r\n";
    case 7:
      return "Invalid password\r\n";
    case 8:
      return "Unknown user name\r\n";
    case 9:
      return "Learning decision trees...\r\n";
    case 10:
      return "Learning decision trees finished\r\n";
    case 11:
      return "Learning naive bayes...\r\n";
    case 12:
      return "Learning naive bayes finished\r\n";
    case 13:
      return "Learning neural networks...\r\n";
    case 14:
      return "Learning neural networks finished\r\n";
    case 15:
      return "Learning association rules...\r\n";
    case 16:
      return "Learning association rules finished\r\n";
    case 2002:
      return "Sending data to server...\r\n";
    case 2003:
      return "Failed to connect to server\r\n";
    case 2004:
      return "Server is shut\r\n";
    default:
      return nullptr;
  }
}

[[noreturn]] void ThrowMalformed(const std::string& strReason) {
  throw CArchiveException(CArchiveException::badClass, "the server's reply " + strReason);
}

// Element 1 of a reply, which must be of the class T.
template <typename T>
T& Payload(const std::vector<std::unique_ptr<CObject>>& message) {
  CObject* pObject = message.size() > 1 ? message[1].get() : nullptr;
  if (pObject == nullptr || !pObject->IsKindOf(T::GetThisClass())) {
    ThrowMalformed(std::string("carries no ") + T::GetThisClass()->m_lpszClassName);
  }
  return *static_cast<T*>(pObject);
}

// A model taken out of a reply, which must be there and usable.
template <typename T>
std::unique_ptr<T> RequireModel(std::unique_ptr<T> pModel) {
  if (pModel == nullptr || !IsUsableModel(*pModel)) {
    ThrowMalformed(std::string("holds no usable ") + T::GetThisClass()->m_lpszClassName);
  }
  return pModel;
}

}  // namespace

uint16_t CClient::GetServerPort() {
  return g_nTestPort != 0 ? g_nTestPort : SERVER_PORT;
}

void CClient::SetServerPortForTesting(uint16_t nPort) {
  g_nTestPort = nPort;
}

void CClient::SetStallLimitForTesting(int nMilliseconds) {
  g_nTestStallLimit = nMilliseconds;
}

CClient::CClient(CVelkorDlg* pOwner) : QObject(pOwner), m_pOwner(pOwner) {}

CClient::~CClient() {
  if (m_pSocket != nullptr) {
    Close();
  }
  FreeReceived();
}

void CClient::Close() {
  m_pSocketFile.reset();
  if (m_pSocket != nullptr) {
    m_pSocket->disconnect();
    m_pSocket->disconnectFromHost();
    m_pSocket.reset();
  }
}

void CClient::Detach() {
  m_pOwner = nullptr;
  if (m_pSocket != nullptr) {
    m_pSocket->disconnect();
  }
}

bool CClient::Open(const std::string& strHost) {
  m_strHost = strHost;
  auto pSocket = std::make_unique<CServerConnSocket>(this);
  {
    const CWaitCursor wait;
    pSocket->connectToHost(ToQString(strHost), GetServerPort());
    if (!pSocket->waitForConnected(kConnectTimeout)) {
      return false;
    }
  }
  m_pSocket = std::move(pSocket);
  // Queued: a wait inside a read or a write reports errors (its time-outs too)
  // at once, and the loss is handled between messages.
  connect(m_pSocket.get(), &QAbstractSocket::disconnected, this, &CClient::OnConnectionLost,
          Qt::QueuedConnection);
  connect(m_pSocket.get(), &QAbstractSocket::errorOccurred, this, &CClient::OnConnectionLost,
          Qt::QueuedConnection);
  m_pSocketFile = std::make_unique<CStreamFile>(
      [this](void* pBuffer, size_t nCount) { return Pull(pBuffer, nCount); },
      [this](const void* pBuffer, size_t nCount) { Push(pBuffer, nCount); });
  return true;
}

bool CClient::IsConnected() const {
  return m_pSocket != nullptr && m_pSocket->state() == QAbstractSocket::ConnectedState;
}

bool CClient::Probe(const std::string& strHost) {
  return Open(strHost) && SendCode(codeProbe);
}

bool CClient::OpenOrReport(const std::string& strHost) {
  if (Open(strHost)) {
    return true;
  }
  ShowMessage("Failed to connect to server.");
  Log(2003);
  return false;
}

void CClient::Connect(const std::string& strHost) {
  if (!OpenOrReport(strHost)) {
    return;
  }
  if (m_pOwner != nullptr) {
    m_pOwner->SetStatus(true, m_strHost);
  }
  Log(6);
}

void CClient::ConnectAndLogin(const std::string& strHost, const std::string& strLogin,
                              const std::string& strPassword) {
  if (!OpenOrReport(strHost)) {
    return;
  }
  CConnectionObject header;
  header.SetCode(codeLogin);
  CLoginObject login;
  login.Set(strLogin, strPassword);
  CObArray oaMessage;
  oaMessage.Add(&header);
  oaMessage.Add(&login);
  Send(oaMessage);
}

bool CClient::TrainDT(CData* pTrain, CDTOption* pOption, CData* pTest) {
  return Train(codeTrainDT, {pTrain, pOption, pTest}, 9);
}

bool CClient::TrainNN(CData* pTrain, CNNOption* pOption, CData* pTest) {
  return Train(codeTrainNN, {pTrain, pOption, pTest}, 13);
}

bool CClient::TrainNB(CData* pTrain, CNBOption* pOption, CData* pTest) {
  return Train(codeTrainNB, {pTrain, pOption, pTest}, 11);
}

bool CClient::TrainAR(CData* pTrain, CAROption* pOption) {
  return Train(codeTrainAR, {pTrain, pOption}, 15);
}

bool CClient::Train(int32_t nCode, std::vector<CObject*> payload, int nStartLog) {
  if (m_pSocket == nullptr) {
    return false;
  }
  CConnectionObject header;
  header.SetCode(nCode);
  CObArray oaMessage;
  oaMessage.Add(&header);
  for (CObject* pObject : payload) {
    oaMessage.Add(pObject);
  }
  Log(2002);
  if (!Send(oaMessage)) {
    return false;
  }
  Log(nStartLog);
  return true;
}

void CClient::CancelLearning() {
  if (m_pSocket != nullptr) {
    SendCode(codeCancel);
  }
  Log(5);
}

void CClient::Disconnect() {
  if (m_pSocket != nullptr) {
    SendCode(codeGoodbye);
  }
}

bool CClient::SendCode(int32_t nCode) {
  CConnectionObject header;
  header.SetCode(nCode);
  CObArray oaMessage;
  oaMessage.Add(&header);
  return Send(oaMessage);
}

bool CClient::Send(CObArray& message) {
  try {
    CArchive ar(m_pSocketFile.get(), CArchive::store, kArchiveBuffer);
    message.Serialize(ar);
    ar.Close();
    while (m_pSocket->bytesToWrite() > 0) {
      if (!m_pSocket->waitForBytesWritten(StallLimit())) {
        throw CFileException(m_strHost, "Cannot send to", 0);
      }
    }
    return true;
  } catch (const CException& e) {
    if (m_pOwner != nullptr) {
      ShowMessage(e.GetErrorMessage());
    }
    return false;
  }
}

void CClient::Push(const void* pBuffer, size_t nCount) {
  const auto nBytes = static_cast<qint64>(nCount);
  if (!IsConnected() || m_pSocket->write(static_cast<const char*>(pBuffer), nBytes) != nBytes) {
    throw CFileException(m_strHost, "Cannot send to", 0);
  }
}

size_t CClient::Pull(void* pBuffer, size_t nCount) {
  QElapsedTimer quiet;
  quiet.start();
  while (m_pSocket->bytesAvailable() == 0) {
    const qint64 nLeft = StallLimit() - quiet.elapsed();
    if (nLeft <= 0 || !IsConnected()) {
      return 0;
    }
    m_pSocket->waitForReadyRead(static_cast<int>(nLeft));
  }
  const qint64 nRead = m_pSocket->read(static_cast<char*>(pBuffer), static_cast<qint64>(nCount));
  return nRead > 0 ? static_cast<size_t>(nRead) : 0;
}

void CClient::OnReceive() {
  if (m_bReceiving) {
    return;  // the loop below reads these bytes once the current message is done
  }
  m_bReceiving = true;
  while (m_pOwner != nullptr && m_pSocket != nullptr && m_pSocket->bytesAvailable() > 0) {
    ReceiveMessage();
  }
  m_bReceiving = false;
  if (m_bLost && m_pOwner != nullptr) {
    OnServerShut();
  }
}

void CClient::OnConnectionLost() {
  if (m_pOwner == nullptr || m_pSocket == nullptr || IsConnected()) {
    return;
  }
  m_bLost = true;
  // Reads what arrived before the end, then reports the loss.
  OnReceive();
}

void CClient::ReceiveMessage() {
  try {
    FreeReceived();
    CArchive ar(m_pSocketFile.get(), CArchive::load, kArchiveBuffer);
    CObArray arrRead;
    arrRead.Serialize(ar);
    for (CObject* pObject : arrRead) {
      m_pReceived.emplace_back(pObject);
    }
    Dispatch();
  } catch (const CException& e) {
    if (m_pOwner != nullptr && IsConnected()) {
      // The rest of a broken message cannot be told from the next one.
      m_pSocket->readAll();
      ShowMessage(e.GetErrorMessage());
      m_pOwner->OnReplyFailed();
    }
  }
}

void CClient::FreeReceived() {
  m_pReceived.clear();
}

void CClient::Dispatch() {
  const auto* pHeader = !m_pReceived.empty() && m_pReceived[0] != nullptr &&
                                m_pReceived[0]->IsKindOf(RUNTIME_CLASS(CConnectionObject))
                            ? static_cast<const CConnectionObject*>(m_pReceived[0].get())
                            : nullptr;
  if (pHeader == nullptr) {
    ThrowMalformed("has no message code");
  }
  const auto finish = [this](int nLog, const char* pszBox) {
    Log(nLog);
    m_pOwner->OnLearningFinished();
    ShowMessage(pszBox);
  };
  switch (pHeader->GetCode()) {
    case codeShutdown:
      OnServerShut();
      break;
    case codeStopped:
      m_pOwner->OnLearningStopped();
      break;
    case codeLoginResult:
      OnLoginResult(Payload<CLoginResultObject>(m_pReceived).GetResult());
      break;
    case codeDTResult: {
      auto& result = Payload<CDTResultObject>(m_pReceived);
      std::unique_ptr<CTContour> pRaw = RequireModel(result.TakeRawTree());
      std::unique_ptr<CTContour> pPruned = RequireModel(result.TakePrunedTree());
      m_pOwner->AddRawTreeResult(std::move(pRaw));
      m_pOwner->AddPrunedTreeResult(std::move(pPruned));
      finish(10, "Finish learning Decision Tree");
      break;
    }
    case codeNNResult:
      m_pOwner->AddNNResult(RequireModel(Payload<CNNResultObject>(m_pReceived).TakeNNData()));
      finish(14, "Finish learning Neural Network");
      break;
    case codeNBResult:
      m_pOwner->AddBayesResult(RequireModel(Payload<CNBResultObject>(m_pReceived).TakeBayesData()));
      finish(12, "Finish learning Naive Bayes");
      break;
    case codeARResult:
      m_pOwner->AddRulesResult(RequireModel(Payload<CARResultObject>(m_pReceived).TakeARData()));
      finish(16, "Finish learning Association Rules");
      break;
    default:
      break;
  }
}

void CClient::OnServerShut() {
  Log(2004);
  m_pOwner->SetStatus(false, "");
  m_pOwner->DeleteConnection();
}

void CClient::OnLoginResult(int nResult) {
  if (nResult == 1) {
    m_pOwner->SetStatus(true, m_strHost);
    Log(6);
    return;
  }
  if (nResult == 2) {
    ShowMessage("Password Invalid");
    Log(7);
  } else {
    ShowMessage("Unknown User");
    if (nResult == 3) {
      Log(8);
    }
  }
  m_pOwner->DeleteConnection();
}

void CClient::Log(int nCode) {
  if (m_pOwner == nullptr) {
    return;
  }
  if (nCode == 6) {
    m_pOwner->AppendLog("Already connected to the server\r\n");
    m_pOwner->AppendLog("Connect to " + m_strHost + " on server's port " +
                        FormatInt(GetServerPort()) + "\r\n");
  } else if (const char* pszText = LogText(nCode)) {
    m_pOwner->AppendLog(pszText);
  }
}

}  // namespace velkor
