/*
 * Tests the main dialog by driving it as a user would, with a fixture whose queued message-box
 * answers, queued file-chooser paths and modal scripts stand in for the user. Each answer or path
 * must be queued, and each ModalScriptScope created, before the command that shows the box, the
 * chooser or the modal dialog. MainDialogTest loads the weather data set, sometimes with three
 * trained models, and checks the log, loading data files, saving and loading sessions, the save
 * question, the ways out, Enter, deleting results and scrolling the log. WindowTextsTest puts very
 * large data sets into the session and checks that no window shows a text cut short without an
 * ellipsis.
 */
#include "client/velkordlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "client/attinfotestpage.h"
#include "client/attinfotrainpage.h"
#include "client/classificationpage.h"
#include "client/dialogbuttons.h"
#include "client/minedata.h"
#include "client/recordspage.h"
#include "client/trprgdlg.h"
#include "core/data/data.h"
#include "core/models/tcontour.h"
#include "core/models/testmodels.h"
#include "core/naivebayes/bayesdata.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "gui/widgets/propertylist.h"
#include "testing/cuttexts.h"
#include "testing/dialogdriver.h"
#include "testing/dialogfixture.h"
#include "testing/largedata.h"
#include "testing/modalscript.h"
#include "testing/sheetfinder.h"
#include "testing/trainedmodels.h"

namespace velkor {
namespace {

using testing_support::Bytes;
using testing_support::DialogFixture;
using testing_support::Hex;
using testing_support::ModalScriptScope;
using testing_support::ProcessEvents;
using testing_support::Text;
using testing_support::operator+;

// The filter that both the save and the open requests must carry: pairs of description and pattern
// separated by bars, ending in two bars.
constexpr char kSessionFilter[] = "Mining Session Files (*.msf)|*.msf|All Files (*.*)|*.*||";

// Reads the whole file as raw bytes; a file that cannot be opened gives no bytes, since the stream
// fails before the first read.
Bytes ReadFile(const std::string& strPath) {
  std::ifstream file(strPath, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Writes the bytes unchanged in binary mode, replacing any earlier contents; the tests use it to
// plant old, truncated or foreign files.
void WriteFile(const std::string& strPath, const Bytes& bytes) {
  std::ofstream file(strPath, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Checks on the main dialog, mostly on the weather data set and its saved sessions.
class MainDialogTest : public DialogFixture {
 protected:
  // The weather data set with three results: two trees and a network.
  void LoadWeatherWithResults() {
    // The three Add calls leave three results in the session and the list, in this order, with the
    // last one added as the current selection.
    LoadWeather();
    m_pDlg->AddRawTreeResult(testing_support::WeatherTree(false));
    m_pDlg->AddPrunedTreeResult(testing_support::WeatherTree(true));
    m_pDlg->AddNNResult(testing_support::SmallNetwork());
    // Lets the dialog handle pending events before the test reads the list or the flags.
    ProcessEvents();
  }

  // Runs the load command, answering the open-files dialog with the paths.
  void LoadDataFiles(const std::string& strNames, const std::string& strData,
                     const std::string& strTest) {
    // The script runs on the open-files dialog that the load command shows modally; fields 1003,
    // 1004 and 1005 take the names, data and test paths, and accepting lets the load go on.
    const ModalScriptScope user([&](QDialog& dialog) {
      FindControl<QLineEdit>(&dialog, 1003)->setText(QString::fromStdString(strNames));
      FindControl<QLineEdit>(&dialog, 1004)->setText(QString::fromStdString(strData));
      FindControl<QLineEdit>(&dialog, 1005)->setText(QString::fromStdString(strTest));
      dialog.accept();
    });
    m_pDlg->OnLoadTrainingData();
    ProcessEvents();
  }

  // The trained-results list, which the dialog numbers 1058.
  CListBox& TrainedList() const { return *FindControl<CListBox>(m_pDlg.get(), 1058); }
};

// The first two log lines are stamped with the clock time; control 1049 shows exactly the
// session's log text.
TEST_F(MainDialogTest, TheLogStartsWithTheBannerAndTheDate) {
  const std::string& strLog = m_pDlg->GetMineData()->GetLog();
  // Matches the "hh:mm:ss: " stamp that AppendLog puts in front of each line.
  const std::string strStamp = "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: ";
  // The day names are written as stems plus "day", so one group covers Tuesday, Wednesday and the
  // rest; the banner block ends with a blank line.
  const std::regex expected(
      strStamp + "Velkoran Version 1\\.0\\.0\r\n" + strStamp +
      "Started on (Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day, (January|February|March|April|May|"
      "June|July|August|September|October|November|December) [0-3][0-9], [0-9]{4}\r\n\r\n");
  EXPECT_TRUE(std::regex_match(strLog, expected)) << strLog;
  EXPECT_EQ(ControlText(1049), strLog);
}

// With nothing loaded there is nothing to save, so only the load and connect commands are on.
TEST_F(MainDialogTest, StartsDisconnectedWithTheSaveAndDeleteControlsOff) {
  EXPECT_EQ(m_pDlg->windowTitle(), QStringLiteral("Velkoran"));
  EXPECT_FALSE(Command(CVelkorDlg::ID_FILE_SAVE_SESSION)->isEnabled());
  for (const int nID : {CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA, CVelkorDlg::ID_FILE_LOAD_SESSION,
                        CVelkorDlg::ID_CONNECTION_CONNECT}) {
    EXPECT_TRUE(Command(nID)->isEnabled()) << nID;
  }
  // Control 1059 is the delete button that SelectingAndDeletingResults clicks; it stays off while
  // there are no results.
  EXPECT_FALSE(Control(1059)->isEnabled());
  EXPECT_FALSE(Control(1106)->isEnabled());
  // The status starts with the text the dialog keeps for a missing connection, and the other two
  // fields start empty.
  EXPECT_EQ(ControlText(1050), "Disconnect");
  EXPECT_EQ(ControlText(1051), "");
  EXPECT_EQ(ControlText(1056), "");
  const auto* pSheet = m_pDlg->findChild<CPropertySheet*>();
  ASSERT_NE(pSheet, nullptr);
  // Exactly two pages, in this order: Records, then Mine Data.
  ASSERT_EQ(pSheet->GetPageCount(), 2);
  EXPECT_EQ(pSheet->GetPage(0)->GetCaption(), "Records");
  EXPECT_EQ(pSheet->GetPage(1)->GetCaption(), "Mine Data");
}

// After a good load, the last four log lines are a blank line, the data set's title, and the start
// and end of reading; the weather set has 14 training cases and 4 attributes.
TEST_F(MainDialogTest, LoadingDataLogsAndListsTheSelectedAttributes) {
  LoadDataFiles(WeatherPath(".names"), WeatherPath(".data"), WeatherPath(".test"));
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"", "Working on weather data set", "Reading data...",
                                      "Reading data finished"}));
  EXPECT_EQ(ListEntries(1057),
            (std::vector<std::string>{"outlook", "temperature", "humidity", "windy"}));
  const CMineData& session = *m_pDlg->GetMineData();
  EXPECT_EQ(session.GetTrain()->NumItems(), 14);
  EXPECT_EQ(session.GetSelTest()->NumAttributes(), 4);
  EXPECT_EQ(session.m_strTestFile, WeatherPath(".test"));
  // A load marks the session modified, which turns on the save command.
  EXPECT_TRUE(m_pDlg->IsModified());
  EXPECT_TRUE(Command(CVelkorDlg::ID_FILE_SAVE_SESSION)->isEnabled());

  // The next load offers the paths of this one.
  std::string strOffered;
  // The script reads only the test path offered and then rejects the dialog, so nothing is loaded.
  const ModalScriptScope user([&](QDialog& dialog) {
    strOffered = GetControlText(FindControl(&dialog, 1005));
    dialog.reject();
  });
  // The modified session makes the load command ask the save question first; No lets it go on to
  // the open-files dialog.
  m_boxes.Queue(MessageAnswer::No);
  m_pDlg->OnLoadTrainingData();
  EXPECT_EQ(strOffered, WeatherPath(".test"));
}

// Each case starts from the weather session with three results and must leave it exactly as it
// was.
TEST_F(MainDialogTest, DataThatCannotBeReadLeaveTheSessionAsItWas) {
  LoadWeatherWithResults();
  // A names file that the reader refuses, giving "Get name error".
  WriteFile(FolderPath("broken.names"), Text("yes, no.\noutlook sunny, rainy.\n"));
  const struct {
    const char* pszCase;
    std::string strNames;
    std::string strData;
    std::string strTest;
    std::string strBox;
  } cases[] = {
      {"no names file", FolderPath("none.names"), WeatherPath(".data"), WeatherPath(".test"),
       "ERROR: Can not find file " + FolderPath("none.names")},
      {"no data file", WeatherPath(".names"), FolderPath("none.data"), WeatherPath(".test"),
       "ERROR: Can not find file " + FolderPath("none.data")},
      {"a names file in error", FolderPath("broken.names"), WeatherPath(".data"),
       WeatherPath(".test"), "Get name error"},
  };
  const CMineData& session = *m_pDlg->GetMineData();
  const CData* pTrain = session.GetTrain();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    // Answers the save question the modified session raises before the open-files dialog.
    m_boxes.Queue(MessageAnswer::No);
    LoadDataFiles(c.strNames, c.strData, c.strTest);
    EXPECT_EQ(m_boxes.GetTexts().back(), c.strBox);
    EXPECT_EQ(LogLines().back(), "Reading data failed");
    // The same pointer shows that the old training set was kept, not replaced by an equal one.
    EXPECT_EQ(session.GetTrain(), pTrain);
    EXPECT_EQ(session.GetResultCount(), 3);
    EXPECT_EQ(ListEntries(1058).size(), 3u);
    // The session's file names stay those of the last good load, while the dialog offers what was
    // typed.
    EXPECT_EQ(session.m_strNamesFile, WeatherPath(".names"));
    EXPECT_EQ(session.m_strTestFile, WeatherPath(".test"));
    // The dialog offers again what was typed.
    std::vector<std::string> offered;
    const ModalScriptScope user([&](QDialog& dialog) {
      for (const int nID : {1003, 1004, 1005}) {
        offered.push_back(GetControlText(FindControl(&dialog, nID)));
      }
      dialog.reject();
    });
    m_boxes.Queue(MessageAnswer::No);
    m_pDlg->OnLoadTrainingData();
    EXPECT_EQ(offered, (std::vector<std::string>{c.strNames, c.strData, c.strTest}));
  }
}

// Memory running out while the data file or the test file is read must keep the old session and
// results.
TEST_F(MainDialogTest, MemoryRunningOutWhileReadingKeepsTheSession) {
  LoadWeatherWithResults();
  const CMineData& session = *m_pDlg->GetMineData();
  const CData* pTrain = session.GetTrain();
  for (const char* pszExtension : {".data", ".test"}) {
    SCOPED_TRACE(pszExtension);
    const std::string strFailing = WeatherPath(pszExtension);
    // The hook throws only when the failing file starts to be read, so reading the names file
    // still succeeds.
    CVelkorDlg::SetReadHookForTesting([&strFailing](const std::string& strPath) {
      if (strPath == strFailing) {
        throw std::bad_alloc();
      }
    });
    m_boxes.Queue(MessageAnswer::No);
    LoadDataFiles(WeatherPath(".names"), WeatherPath(".data"), WeatherPath(".test"));
    // The hook is static; it is cleared here so that later loads in this and other tests read
    // normally.
    CVelkorDlg::SetReadHookForTesting({});
    EXPECT_EQ(m_boxes.GetTexts().back(), "Not enough memory to read " + strFailing);
    EXPECT_EQ(LogLines().back(), "Reading data failed");
    EXPECT_EQ(session.GetTrain(), pTrain);
    EXPECT_EQ(session.GetTrain()->NumItems(), 14);
    EXPECT_EQ(session.GetResultCount(), 3);
    EXPECT_EQ(ListEntries(1058).size(), 3u);
    // No override cursor may be left set after the failed read.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// A missing test file does not fail the load: the reader shows two boxes, and the training set
// loads with an empty test set of the same schema.
TEST_F(MainDialogTest, DataWithoutATestFileLoadWithNoTestCases) {
  LoadWeatherWithResults();
  m_boxes.Queue(MessageAnswer::No);
  LoadDataFiles(WeatherPath(".names"), WeatherPath(".data"), FolderPath("none.test"));
  // The reader says that the test file is missing; the rest loads.
  const std::vector<std::string> texts = m_boxes.GetTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
            (std::vector<std::string>{"ERROR: cannot open file " + FolderPath("none.test") + "\n",
                                      "Get data error"}));
  // The log still reports a finished read, since only the test file failed.
  EXPECT_EQ(LogLines().back(), "Reading data finished");
  const CMineData& session = *m_pDlg->GetMineData();
  EXPECT_EQ(session.GetTrain()->NumItems(), 14);
  EXPECT_EQ(session.GetTest()->NumItems(), 0);
  // The empty test set keeps the training schema: 4 attributes, 2 classes, the first attribute
  // discrete with its value names.
  EXPECT_EQ(session.GetTest()->NumAttributes(), 4);
  EXPECT_EQ(session.GetTest()->NumClasses(), 2);
  EXPECT_EQ(session.GetTest()->m_pAttType[0], ATT_DISCRETE);
  EXPECT_STREQ(session.GetTest()->m_pppszValueName[0][1], "sunny");
  // New data clears the three earlier results.
  EXPECT_EQ(session.GetResultCount(), 0);
  EXPECT_EQ(session.GetSelTest()->NumItems(), 0);
  EXPECT_EQ(session.m_strTestFile, FolderPath("none.test"));
  EXPECT_EQ(ListEntries(1057).size(), 4u);
  // Such a session saves and loads back.
  m_files.Queue(FolderPath("untested.msf"));
  ASSERT_TRUE(m_pDlg->OnSaveSession());
  ProcessEvents();
  m_files.Queue(FolderPath("untested.msf"));
  m_pDlg->OnLoadSession();
  ProcessEvents();
  EXPECT_EQ(m_pDlg->GetMineData()->GetTest()->NumItems(), 0);
  EXPECT_EQ(m_pDlg->GetMineData()->GetTrain()->NumItems(), 14);
}

// The extension is added only when the chosen name has none: "run1" becomes "run1.msf", while
// "run1.msf.bak" and "run2.msf" are written as chosen.
TEST_F(MainDialogTest, SavingWritesTheSessionUnderTheNameWithItsExtension) {
  LoadWeather();
  const struct {
    const char* pszChosen;
    const char* pszWritten;
  } cases[] = {{"run1", "run1.msf"}, {"run1.msf.bak", "run1.msf.bak"}, {"run2.msf", "run2.msf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszChosen);
    m_files.Queue(FolderPath(c.pszChosen));
    EXPECT_TRUE(m_pDlg->OnSaveSession());
    const Bytes written = ReadFile(FolderPath(c.pszWritten));
    // The file starts with the archive's record for the CMineData class, followed by the one for
    // its CData.
    const Bytes head =
        Hex("FFFF 0100 0900") + Text("CMineData") + Hex("FFFF 0100 0500") + Text("CData");
    ASSERT_GE(written.size(), head.size());
    EXPECT_EQ(Bytes(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(head.size())),
              head);
    const std::vector<std::string> lines = LogLines();
    // A save logs a blank line and then the data set's title.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"", "Saving weather data set"}));
    ProcessEvents();
    // A successful save clears the modified flag, and that turns the save command off.
    EXPECT_FALSE(m_pDlg->IsModified());
    EXPECT_FALSE(Command(CVelkorDlg::ID_FILE_SAVE_SESSION)->isEnabled());
  }
  const FileDialogRequest& request = m_files.GetRequests().back();
  EXPECT_EQ(request.mode, FileDialogMode::Save);
  EXPECT_EQ(request.strFilter, kSessionFilter);
  // The chooser gets no default extension; the dialog adds ".msf" itself, as the cases above show.
  EXPECT_EQ(request.strDefaultExt, "");
}

// The folder does not exist, so the file cannot be created: the save returns false and the session
// stays modified.
TEST_F(MainDialogTest, ASaveThatCannotCreateItsFileSaysSo) {
  LoadWeather();
  m_files.Queue(FolderPath("no/such/folder/run"));
  EXPECT_FALSE(m_pDlg->OnSaveSession());
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Couldn't create the file!"});
  // The log names the path with ".msf" added and ends with the system's error text.
  EXPECT_EQ(LogLines().back(), "Saving " + FolderPath("no/such/folder/run.msf") +
                                   " failed: No such file or directory");
  ProcessEvents();
  EXPECT_TRUE(m_pDlg->IsModified());
}

// Each of the three saves adds its extension to "run1" and must ask once before replacing a file
// under that extended name; a name typed in full brings no such question.
TEST_F(MainDialogTest, EverySaveAsksOnceBeforeReplacingAFileUnderTheNameItExtended) {
  LoadWeatherWithResults();
  CMineData& session = *m_pDlg->GetMineData();
  // A Bayes model learned from the session's selected sets; it is not a session result, only the
  // tab's model.
  const auto pBayes = testing_support::LearnBayes(*session.GetSelTrain(), *session.GetSelTest());
  CClassificationPage& page = *m_pDlg->GetMinePage();
  // Runs the command that no menu offers in the visualizer of the tab's model.
  const auto fromVisualizer = [&page](int nCommand) {
    const ModalScriptScope user([nCommand](QDialog& dialog) {
      dialog.findChild<QAction*>(QString::number(nCommand))->trigger();
    });
    page.OnInvokeVisualizer();
    EXPECT_EQ(user.GetRuns(), 1);
  };
  const struct {
    const char* pszSave;
    const char* pszExtension;
    std::function<void()> save;
  } cases[] = {
      {"session", ".msf", [&] { m_pDlg->OnSaveSession(); }},
      {"tree", ".tree",
       [&] {
         // Result 0 is the raw tree that LoadWeatherWithResults added first.
         page.SetTreeModel(static_cast<CTContour*>(session.GetResult(0)));
         fromVisualizer(518);
       }},
      {"naive Bayes view", ".nbf",
       [&] {
         page.SetBayesModel(pBayes.get());
         fromVisualizer(1343);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszSave);
    const std::string strPath = FolderPath(std::string("run1") + c.pszExtension);
    WriteFile(strPath, Text("old"));
    // Counting the boxes first lets the check see exactly one new box per save.
    const size_t nBoxes = m_boxes.GetShown().size();
    // No at the replace question must leave the old file unchanged.
    m_boxes.Queue(MessageAnswer::No);
    m_files.Queue(FolderPath("run1"));
    c.save();
    ASSERT_EQ(m_boxes.GetShown().size(), nBoxes + 1);
    EXPECT_EQ(m_boxes.GetShown().back().strText,
              strPath + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(m_boxes.GetShown().back().buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(ReadFile(strPath), Text("old"));
    // A name chosen in full is the user's own choice.
    m_files.Queue(strPath);
    c.save();
    EXPECT_EQ(m_boxes.GetShown().size(), nBoxes + 1);
    EXPECT_NE(ReadFile(strPath), Text("old"));
  }
}

// Saves a session with three results, then loads it back from the same file.
TEST_F(MainDialogTest, ALoadedSessionListsItsModelsWithNoneSelected) {
  LoadWeatherWithResults();
  const std::vector<std::string> labels = ListEntries(1058);
  m_files.Queue(FolderPath("three.msf"));
  ASSERT_TRUE(m_pDlg->OnSaveSession());
  ProcessEvents();
  const CMineData* pBefore = m_pDlg->GetMineData();

  m_files.Queue(FolderPath("three.msf"));
  m_pDlg->OnLoadSession();
  ProcessEvents();
  // A load builds a new session object in place of the old one.
  EXPECT_NE(m_pDlg->GetMineData(), pBefore);
  EXPECT_EQ(ListEntries(1058), labels);
  // The labels come back in order, but none is selected and the tab has no current model.
  EXPECT_EQ(TrainedList().GetCurSel(), -1);
  // The delete button is on because the loaded session holds results, even with nothing selected.
  EXPECT_TRUE(Control(1059)->isEnabled());
  EXPECT_EQ(m_pDlg->GetMinePage()->GetCurrentModel(), nullptr);
  EXPECT_EQ(ListEntries(1057).size(), 4u);
  EXPECT_NE(m_pDlg->GetMineData()->GetSelTrain(), nullptr);
  const std::vector<std::string> lines = LogLines();
  // A load logs a blank line, the path loaded, and then the data set's title.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"", "Loading " + FolderPath("three.msf"),
                                      "Working on weather data set"}));
  // A session just loaded is not modified.
  EXPECT_FALSE(m_pDlg->IsModified());
  EXPECT_EQ(m_files.GetRequests().back().mode, FileDialogMode::Open);
  EXPECT_EQ(m_files.GetRequests().back().strFilter, kSessionFilter);
}

// A truncated session, a text file and a missing file must each show one box, log one line, and
// keep the current session with its three results.
TEST_F(MainDialogTest, AFileThatIsNotAWholeSessionLeavesTheCurrentOne) {
  LoadWeatherWithResults();
  m_files.Queue(FolderPath("good.msf"));
  ASSERT_TRUE(m_pDlg->OnSaveSession());
  ProcessEvents();
  Bytes truncated = ReadFile(FolderPath("good.msf"));
  // Cutting the last ten bytes leaves a file that starts like a session but cannot be read to the
  // end.
  truncated.resize(truncated.size() - 10);
  WriteFile(FolderPath("truncated.msf"), truncated);
  WriteFile(FolderPath("text.msf"), Text("not a session"));
  const CMineData* pSession = m_pDlg->GetMineData();
  const struct {
    const char* pszName;
    std::string strBox;
    const char* pszDetail;
    bool bReasonInBox;
  } cases[] = {
      {"truncated.msf",
       "The file " + FolderPath("truncated.msf") +
           " is not a mining session file, or it is damaged. The current session is kept.",
       "Archive error: ", true},
      {"text.msf",
       "The file " + FolderPath("text.msf") +
           " is not a mining session file, or it is damaged. The current session is kept.",
       "Archive error: ", true},
      {"missing.msf",
       "The file " + FolderPath("missing.msf") + " could not be opened: No such file or directory.",
       "Cannot open ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const size_t nBoxes = m_boxes.GetShown().size();
    const size_t nLines = LogLines().size();
    m_files.Queue(FolderPath(c.pszName));
    m_pDlg->OnLoadSession();
    ProcessEvents();
    ASSERT_EQ(m_boxes.GetShown().size(), nBoxes + 1);
    EXPECT_EQ(m_pDlg->GetMineData(), pSession);
    EXPECT_EQ(pSession->GetResultCount(), 3);
    EXPECT_EQ(ListEntries(1058).size(), 3u);
    ASSERT_EQ(LogLines().size(), nLines + 1);
    const std::string strFailed = "Loading " + FolderPath(c.pszName) + " failed: ";
    // rfind from position 0 returns 0 only when the log line starts with the prefix.
    EXPECT_EQ(LogLines().back().rfind(strFailed + c.pszDetail, 0), 0u) << LogLines().back();
    // A file that was read but refused gives the loader's reason on a line of its own.
    const std::string strReason = LogLines().back().substr(strFailed.size());
    EXPECT_EQ(m_boxes.GetTexts().back(), c.bReasonInBox ? c.strBox + "\n" + strReason : c.strBox);
  }
}

// A save that fails while archiving must leave the earlier file intact and leave no new file in
// the folder.
TEST_F(MainDialogTest, ASessionThatCannotBeStoredLeavesTheFileAsItWas) {
  LoadWeather();
  WriteFile(FolderPath("run.msf"), Text("the previous session"));
  const auto files = [this] {
    // Counts the folder's entries; the default-constructed iterator marks the end.
    return std::distance(std::filesystem::directory_iterator(FolderPath("")), {});
  };
  const auto nFiles = files();
  // A tree without nodes cannot be archived.
  m_pDlg->AddRawTreeResult(std::make_unique<CTContour>());
  ProcessEvents();
  m_files.Queue(FolderPath("run.msf"));
  EXPECT_FALSE(m_pDlg->OnSaveSession());
  EXPECT_EQ(m_boxes.GetTexts().back(),
            "The mining session could not be saved to " + FolderPath("run.msf") +
                ": it holds data that a session file cannot keep. The file was not changed.");
  EXPECT_EQ(
      LogLines().back().rfind("Saving " + FolderPath("run.msf") + " failed: Archive error: ", 0),
      0u);
  EXPECT_EQ(ReadFile(FolderPath("run.msf")), Text("the previous session"));
  // The same number of entries shows that the failed save left no file behind.
  EXPECT_EQ(files(), nFiles);
  ProcessEvents();
  EXPECT_TRUE(m_pDlg->IsModified());
}

// The load command goes on only when its open-files script runs: after No, or after Yes and a save
// that wrote the file.
TEST_F(MainDialogTest, TheSaveQuestionLetsACommandGoOnOnlyWhenNothingIsLost) {
  LoadWeather();
  const struct {
    const char* pszCase;
    MessageAnswer answer;
    std::optional<std::string> saveAs;
    bool bGoesOn;
  } cases[] = {
      {"cancel", MessageAnswer::Cancel, std::nullopt, false},
      {"yes, then no file chosen", MessageAnswer::Yes, std::nullopt, false},
      {"yes, then a file that cannot be made", MessageAnswer::Yes, FolderPath("no/such/run"),
       false},
      {"yes, and saved", MessageAnswer::Yes, FolderPath("saved"), true},
      {"no", MessageAnswer::No, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    // Each case marks the session modified again, since the saving case leaves it clean.
    m_pDlg->OnSessionModified();
    m_boxes.Queue(c.answer);
    if (c.answer == MessageAnswer::Yes) {
      // An empty optional answers the chooser with no file chosen.
      m_files.Queue(c.saveAs);
    }
    const ModalScriptScope user([](QDialog& dialog) { dialog.reject(); });
    const size_t nBoxes = m_boxes.GetShown().size();
    m_pDlg->OnLoadTrainingData();
    EXPECT_EQ(user.GetRuns(), c.bGoesOn ? 1 : 0);
    const auto shown = m_boxes.GetShown();
    ASSERT_GT(shown.size(), nBoxes);
    // The first new box must be the save question, whatever boxes follow it.
    const auto& question = shown[nBoxes];
    EXPECT_EQ(question.strText, "Do you want to save this session before proceed?");
    EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
  }
  // Loading a session asks the same.
  m_pDlg->OnSessionModified();
  m_boxes.Queue(MessageAnswer::Cancel);
  const size_t nRequests = m_files.GetRequests().size();
  m_pDlg->OnLoadSession();
  EXPECT_EQ(m_boxes.GetTexts().back(), "Do you want to save this session before proceed?");
  EXPECT_EQ(m_files.GetRequests().size(), nRequests);
}

// Exit, Escape, Enter and the close box must each ask before a modified session is lost, and
// Cancel keeps the program open.
TEST_F(MainDialogTest, EveryWayOutAsksBeforeAModifiedSessionIsLost) {
  LoadWeather();
  ASSERT_TRUE(m_pDlg->IsModified());
  const struct {
    const char* pszWay;
    std::function<void(CVelkorDlg&)> leave;
  } ways[] = {
      {"Exit", [](CVelkorDlg& dlg) { dlg.OnFileExit(); }},
      {"Escape", [](CVelkorDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }},
      {"Enter",
       [](CVelkorDlg& dlg) {
         // Focus on the dialog itself, so that Return reaches the dialog and not a list or a
         // field.
         dlg.setFocus();
         QTest::keyClick(&dlg, Qt::Key_Return);
       }},
      {"close box", [](CVelkorDlg& dlg) { dlg.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.pszWay);
    m_boxes.Queue(MessageAnswer::Cancel);
    way.leave(*m_pDlg);
    EXPECT_TRUE(m_pDlg->isVisible());
    EXPECT_EQ(m_boxes.GetTexts().back(), "Do you want to save this session before exit?");
  }
  // No gives up the session, so Escape then ends the program.
  m_boxes.Queue(MessageAnswer::No);
  QTest::keyClick(m_pDlg.get(), Qt::Key_Escape);
  EXPECT_FALSE(m_pDlg->isVisible());
}

// Clearing the modified flag first means Enter that reaches the dialog closes it without a
// question, so any box would show that the Enter went elsewhere.
TEST_F(MainDialogTest, EnterInAListOrAFieldEndsTheEditNotTheProgram) {
  LoadWeatherWithResults();
  m_pDlg->OnSessionClean();
  m_pDlg->show();
  auto* pSheet = m_pDlg->findChild<CPropertySheet*>();
  ASSERT_NE(pSheet, nullptr);
  // Page 1 is the "Mine Data" tab, which holds the value list 1071.
  pSheet->SetActivePage(1);
  ProcessEvents();
  auto* pValues = m_pDlg->GetMinePage()->findChild<CPropertyList*>(QStringLiteral("1071"));
  ASSERT_NE(pValues, nullptr);
  // Type a temperature into the value list, then Enter.
  pValues->viewport()->grab();
  const QRect row = pValues->visualItemRect(pValues->item(1));
  // A click right of the divider in row 1 opens the row's value editor, 713.
  QTest::mouseClick(pValues->viewport(), Qt::LeftButton, {},
                    QPoint(pValues->GetDivider() + 20, row.center().y()));
  auto* pEdit = pValues->findChild<QLineEdit*>(QStringLiteral("713"));
  ASSERT_NE(pEdit, nullptr);
  ASSERT_TRUE(pEdit->isVisible());
  pEdit->setFocus();
  QTest::keyClicks(pEdit, QStringLiteral("72"));
  QTest::keyClick(pEdit, Qt::Key_Return);
  EXPECT_TRUE(m_pDlg->isVisible());
  EXPECT_FALSE(pEdit->isVisible());
  // Return ends the edit, hides the editor and gives focus back to the list.
  EXPECT_EQ(m_pDlg->focusWidget(), pValues);
  // Enter in a list.
  QTest::keyClick(pValues, Qt::Key_Return);
  EXPECT_TRUE(m_pDlg->isVisible());
  auto* pSelected = FindControl<CListBox>(m_pDlg.get(), 1057);
  pSelected->setFocus();
  // Key_Enter from the keypad is tested as well as Return.
  QTest::keyClick(pSelected, Qt::Key_Enter);
  EXPECT_TRUE(m_pDlg->isVisible());
  EXPECT_TRUE(m_boxes.GetShown().empty());
  // Enter elsewhere ends the program.
  m_pDlg->setFocus();
  QTest::keyClick(m_pDlg.get(), Qt::Key_Return);
  // Enter with focus on the dialog ends the program, and with a clean session no box is shown.
  EXPECT_FALSE(m_pDlg->isVisible());
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

// With nothing modified, Escape ends the program without the save question.
TEST_F(MainDialogTest, AnUnmodifiedSessionEndsWithoutAQuestion) {
  QTest::keyClick(m_pDlg.get(), Qt::Key_Escape);
  EXPECT_FALSE(m_pDlg->isVisible());
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

// Three results are loaded, and the last one added starts as the selection at index 2.
TEST_F(MainDialogTest, SelectingAndDeletingResults) {
  LoadWeatherWithResults();
  CMineData& session = *m_pDlg->GetMineData();
  CListBox& list = TrainedList();
  EXPECT_EQ(list.GetCurSel(), 2);
  const std::vector<std::string> labels = ListEntries(1058);

  // A click makes the entry's model the tab's model, by its tag.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(0)).center());
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(m_pDlg->GetMinePage()->GetCurrentKind(), CClassificationPage::kindTree);
  // The clicked entry's tag picks the tab's model kind; entry 0 is the raw tree, so the kind is
  // tree.
  EXPECT_EQ(m_pDlg->GetMinePage()->GetCurrentModel(), session.GetResult(0));

  auto* pDelete = FindControl<QPushButton>(m_pDlg.get(), 1059);
  // Deleting removes result 0, shifts the other labels up in both the session and the list, and
  // leaves no selection and no current model.
  pDelete->click();
  ASSERT_EQ(session.GetResultCount(), 2);
  EXPECT_EQ(ListEntries(1058), (std::vector<std::string>{labels[1], labels[2]}));
  EXPECT_EQ(session.GetLabel(0), labels[1]);
  EXPECT_EQ(m_pDlg->GetMinePage()->GetCurrentModel(), nullptr);
  EXPECT_EQ(list.GetCurSel(), -1);

  // With nothing selected, a second click deletes nothing: the count stays 2.
  pDelete->click();
  EXPECT_EQ(session.GetResultCount(), 2);
}

// One hundred lines make the log scroll; AppendLog itself leaves the view at the end.
TEST_F(MainDialogTest, RestoringTheWindowShowsTheEndOfTheLog) {
  for (int i = 0; i < 100; ++i) {
    m_pDlg->AppendLog("a line\r\n");
  }
  QScrollBar* pScrollBar = FindControl<QPlainTextEdit>(m_pDlg.get(), 1049)->verticalScrollBar();
  EXPECT_EQ(pScrollBar->value(), pScrollBar->maximum());
  // Scrolls to the top, so that the restore must be what brings the view back to the end.
  pScrollBar->setValue(0);
  m_pDlg->showMinimized();
  m_pDlg->showNormal();
  ProcessEvents();
  // A maximum above zero shows there was something to scroll.
  EXPECT_GT(pScrollBar->maximum(), 0);
  EXPECT_EQ(pScrollBar->value(), pScrollBar->maximum());
}

using Cut = std::vector<std::string>;

// The main dialog on data sets that fill every field: credit-g's long value
// names, millions of cases of 60 long-named classes, and tens of thousands of
// attributes.
class WindowTextsTest : public DialogFixture {
 protected:
  // Takes the sets into the session as reading their files does, and leaves
  // out of mining the attributes the filter names.
  void TakeData(std::unique_ptr<CData> pTrain, std::unique_ptr<CData> pTest,
                const std::string& strTitle, const std::function<bool(int)>& leftOut) {
    // NewData takes ownership of both sets; the file names give the data set its title, as reading
    // its files would.
    CMineData& session = *m_pDlg->GetMineData();
    session.NewData(std::move(pTrain), std::move(pTest));
    session.m_strNamesFile = FolderPath(strTitle + ".names");
    session.m_strDataFile = FolderPath(strTitle + ".data");
    session.m_strTestFile = FolderPath(strTitle + ".test");
    // The selection is set up here, then each attribute gets 0 when the filter leaves it out and 1
    // when it stays in mining.
    session.InitSelection();
    for (int nAtt = 0; nAtt < session.GetTrain()->NumAttributes(); ++nAtt) {
      session.SetSelected(nAtt, leftOut(nAtt) ? 0 : 1);
    }
  }

  // A tree tested on the test set that misses one case in seven: the
  // accuracy the "Mine Data" tab shows.
  void AddTestedTree() {
    // A tree with no nodes; integer division gives the errors, for example 1 200 000 test cases
    // give 171 428 errors.
    auto pTree = std::make_unique<CTContour>();
    pTree->SetUnseen(1);
    pTree->m_nTestErrors = m_pDlg->GetMineData()->GetTest()->NumItems() / 7;
    m_pDlg->AddPrunedTreeResult(std::move(pTree));
    ProcessEvents();
  }

  // Switches to the tab, lets it lay out, then lists the texts shown cut short.
  Cut MainDialog(int nTab) {
    m_pDlg->findChild<CPropertySheet*>()->SetActivePage(nTab);
    ProcessEvents();
    return testing_support::CutTexts(*m_pDlg);
  }

  // What the modal dialog that the command runs shows cut, once the user has
  // given it what the input gives.
  static Cut InModal(const std::function<void()>& command,
                     const std::function<void(QDialog&)>& input = {}) {
    // The script applies the input, lets events run so the dialog shows it, takes the cut, and
    // rejects; the command returns only when the modal dialog ends.
    Cut cut;
    const ModalScriptScope user([&](QDialog& dialog) {
      if (input) {
        input(dialog);
      }
      QApplication::processEvents();
      cut = testing_support::CutTexts(dialog);
      dialog.reject();
    });
    command();
    return cut;
  }

  Cut Options(int nAlgorithm, const std::function<void(QDialog&)>& input = {}) {
    CClassificationPage& page = *m_pDlg->GetMinePage();
    // The combo index picks the algorithm: 0 tree, 1 network, 2 naive Bayes, 3 association rules,
    // as the windows table uses them; button 1014 opens its options dialog.
    FindControl<QComboBox>(&page, 1058)->setCurrentIndex(nAlgorithm);
    return InModal([&page] { FindControl<QPushButton>(&page, 1014)->click(); }, input);
  }

  // The sheet of "Class Histogram", on the training and then on the test
  // cases.
  Cut ClassDistribution() {
    // Button 1018 opens the histogram sheet.
    FindControl<QPushButton>(m_pDlg->GetRecordsPage(), 1018)->click();
    CPropertySheet& sheet = *testing_support::OpenSheets("Records").at(0);
    Cut cut = testing_support::CutTexts(sheet);
    // Index 1 of combo 1001 switches the histogram to the test cases.
    FindControl<QComboBox>(sheet.GetPage(0), 1001)->setCurrentIndex(1);
    const Cut test = testing_support::CutTexts(sheet);
    cut.insert(cut.end(), test.begin(), test.end());
    // Closing the sheet keeps later windows from finding it open.
    sheet.close();
    return cut;
  }

  // Both pages of the discrete attribute with the most values.
  Cut AttributeInformation() {
    // Picks the first discrete attribute with the most values: a later one must have strictly more
    // to replace it, and it stays -1 only when no attribute is discrete.
    const CMineData& session = *m_pDlg->GetMineData();
    const CData& train = *session.GetTrain();
    int nAttribute = -1;
    for (int nAtt = 0; nAtt < train.NumAttributes(); ++nAtt) {
      if (train.m_pAttType[nAtt] == ATT_DISCRETE &&
          (nAttribute < 0 || train.m_pnValueCount[nAtt] > train.m_pnValueCount[nAttribute])) {
        nAttribute = nAtt;
      }
    }
    CAttInfoTrainPage trainPage;
    CAttInfoTestPage testPage;
    trainPage.SetAttribute(nAttribute);
    trainPage.SetData(train);
    testPage.SetAttribute(nAttribute);
    testPage.SetData(*session.GetTest());
    // The sheet is captioned with the attribute's name; its train page is cut first, then its test
    // page.
    CPropertySheet sheet(train.m_ppszAttName[nAttribute]);
    sheet.AddPage(&trainPage);
    sheet.AddPage(&testPage);
    sheet.Create();
    Cut cut = testing_support::CutTexts(sheet);
    sheet.SetActivePage(1);
    const Cut test = testing_support::CutTexts(sheet);
    cut.insert(cut.end(), test.begin(), test.end());
    return cut;
  }

  // The text after each of four ticks: with one, two, three and no dots.
  static Cut Progress() {
    // Each OnTimer call is one tick, and the texts are cut after each of the four.
    CTrPrgDlg dlg;
    dlg.show();
    Cut cut;
    for (int nTick = 0; nTick < 4; ++nTick) {
      dlg.OnTimer(0);
      const Cut tick = testing_support::CutTexts(dlg);
      cut.insert(cut.end(), tick.begin(), tick.end());
    }
    return cut;
  }
};

// No window of the program shows a figure or a name cut short: each shows it
// whole or ends it in an ellipsis.
TEST_F(WindowTextsTest, EveryWindowShowsLargeDataWholeOrEndsInAnEllipsis) {
  // Reached by typing its name in the connection dialog.
  m_pDlg->SetStatus(true, "mining-server.analytics-department.example.org");
  // Each data set replaces the last one in the same session.
  const struct {
    const char* pszData;
    std::function<void()> take;
  } dataSets[] = {
      {"credit-g",
       [this] {
         // credit-g's data file is given as its test file too.
         const std::string strStem = VELKOR_TEST_DATA "/credit-g";
         ASSERT_TRUE(m_pDlg->ReadData(strStem + ".names", strStem + ".data", strStem + ".data"));
       }},
      {"millions of cases of 60 classes",
       [this] {
         // 2 400 000 training and 1 200 000 test cases, 60 classes, and an added attribute with a
         // long name.
         auto attributes = testing_support::LongValueAttributes();
         attributes.push_back(
             {"foreign_worker_with_a_long_attribute_name", ATT_DISCRETE, {"yes", "no"}});
         const auto classes = testing_support::ClassNames(60);
         TakeData(testing_support::LargeData(classes, attributes, 2400000),
                  testing_support::LargeData(classes, attributes, 1200000),
                  "german_credit_with_the_longest_value_names", [](int) { return false; });
       }},
      {"tens of thousands of attributes, a third left out",
       [this] {
         // 30 000 attributes; attributes 2, 5, 8 and so on are left out, a third of them.
         const auto classes = testing_support::ClassNames(60);
         const auto attributes = testing_support::ManyAttributes(30000);
         TakeData(testing_support::LargeData(classes, attributes, 120),
                  testing_support::LargeData(classes, attributes, 60), "wide",
                  [](int nAtt) { return nAtt % 3 == 2; });
       }},
  };
  const struct {
    const char* pszWindow;
    std::function<Cut()> cut;
  } windows[] = {
      {"main dialog, Records tab", [this] { return MainDialog(0); }},
      {"main dialog, Mine Data tab", [this] { return MainDialog(1); }},
      {"class distribution", [this] { return ClassDistribution(); }},
      {"attribute information", [this] { return AttributeInformation(); }},
      {"decision tree options", [this] { return Options(0); }},
      {"neural network options", [this] { return Options(1); }},
      {"naive Bayes options, equal-width binning",
       [this] {
         // Radio 1060 chooses equal-width binning before the dialog is cut.
         return Options(2, [](QDialog& dlg) { FindControl<QRadioButton>(&dlg, 1060)->click(); });
       }},
      {"association rule options, refused",
       [this] {
         // Types 1.5 into field 1062 and presses OK, so the dialog shows its refusal.
         return Options(3, [](QDialog& dlg) {
           testing_support::TypeInto(&dlg, 1062, QStringLiteral("1.5"));
           testing_support::Press(&dlg, IDOK);
         });
       }},
      {"server connection, another machine",
       [this] {
         return InModal([this] { m_pDlg->OnConnect(); },
                        [](QDialog& dlg) {
                          // Radio 1060 turns on the field for another machine's address, 1043.
                          FindControl<QRadioButton>(&dlg, 1060)->click();
                          FindControl<QLineEdit>(&dlg, 1043)->setText("192.168.100.200");
                        });
       }},
      {"open files",
       [this] {
         // Answers the save question, in case the session is modified.
         m_boxes.Queue(MessageAnswer::No);
         return InModal([this] { m_pDlg->OnLoadTrainingData(); });
       }},
      {"progress", [] { return Progress(); }},
  };
  for (const auto& data : dataSets) {
    data.take();
    // Refresh(true) drops earlier results, so each data set gets only its own tested tree.
    m_pDlg->Refresh(true);
    AddTestedTree();
    for (const auto& window : windows) {
      // An empty cut means every text is shown whole or ends in an ellipsis.
      EXPECT_THAT(window.cut(), testing::IsEmpty()) << data.pszData << ": " << window.pszWindow;
    }
  }
}

}  // namespace
}  // namespace velkor
