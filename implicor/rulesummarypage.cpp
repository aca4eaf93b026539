/*
 * Runs the "Rule Summary" page. SetRuleData turns a rule model into Rule records holding counts,
 * support, confidence and both texts of each itemset, and the page lists them in the order chosen
 * in the Sort by box. m_orders holds one permutation of rule indices per sort key: SetRuleData
 * resets each one to rule order, and OnInitDialog sorts all but the rule-number one, so
 * SetRuleData must come first. The check box switches the texts between item names and numbers,
 * and a click on a row opens a new sheet with a CRuleDetailPage for the rule under it.
 */
#include "implicor/rulesummarypage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <numeric>
#include <tuple>
#include <utility>

#include "core/models/cfidata.h"
#include "core/models/ruledata.h"
#include "core/platform/numbers.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "implicor/ruledetailpage.h"
#include "implicor/rulelist.h"

namespace implicor {

namespace {

constexpr int kRuleListID = 9002;
constexpr int kItemListID = 9003;
constexpr int kSortByID = 9004;
constexpr int kUseAttItemNoID = 9006;
constexpr int kItemsetWidth = 170;
// Kept in the order of the sort keys, since the box's index picks m_orders[index] directly.
constexpr const char* kSortKeyNames[] = {"Rule No.", "#Antecedent", "#Consequent", "Support Value",
                                         "Confidence Value"};

std::vector<int32_t> Members(const sets& set) {
  // Sized to the set's count first, because CopyMembers writes through the pointer.
  std::vector<int32_t> members(static_cast<size_t>(set.Count()));
  set.CopyMembers(members.data());
  return members;
}

// Sorts the keys ascending and carries the order along: every swap of two
// keys swaps the same two entries of the order. A three-way quicksort whose
// pivot is the last key of a range; the keys equal to it are gathered next
// to it and not sorted again. Not stable: equal keys keep the order its steps
// give. The smaller part of each range is sorted first and the larger one
// waits on a stack, so presorted keys need no deep recursion.
template <typename Key>
void QuickSort(std::vector<Key>& keys, std::vector<int>& order) {
  // Keys and order move together, so after sorting, order[i] is the original position of the i-th
  // key.
  const auto Swap = [&keys, &order](int a, int b) {
    std::swap(keys[a], keys[b]);
    std::swap(order[a], order[b]);
  };
  std::vector<std::pair<int, int>> pending;
  int nStart = 0;
  // An empty vector gives nEnd = -1 and returns at once.
  int nEnd = static_cast<int>(keys.size()) - 1;
  for (;;) {
    if (nStart >= nEnd) {
      if (pending.empty()) {
        return;
      }
      std::tie(nStart, nEnd) = pending.back();
      pending.pop_back();
      continue;
    }
    const Key pivot = keys[nEnd];
    int i = nStart;
    // After this loop, nStart..i-1 hold the keys not above the pivot and i..nEnd-1 the keys above
    // it.
    for (int j = nStart; j < nEnd; ++j) {
      if (keys[j] <= pivot) {
        if (j != i) {
          Swap(i, j);
        }
        ++i;
      }
    }
    // The keys equal to the pivot go to the top of the lower part.
    int k = i - 1;
    // Example: keys 2, 1, 2, 3, 2 with pivot 2 leave i = 3; this loop moves the 2 at index 0 up to
    // index 1 and ends with k = 0, and the swap below gives 1, 2, 2, 2, 3 with only 0..0 and 4..4
    // left.
    for (int j = i - 1; j >= nStart; --j) {
      if (keys[j] == pivot) {
        if (j != k) {
          Swap(k, j);
        }
        --k;
      }
    }
    // The pivot trades places with the first key above it, so the keys equal to it fill k + 1..i.
    Swap(i, nEnd);
    // Left to sort: nStart..k below the pivot's keys and i + 1..nEnd above.
    if (k - nStart < nEnd - i - 1) {
      pending.emplace_back(i + 1, nEnd);
      nEnd = k;
    } else {
      pending.emplace_back(nStart, k);
      nStart = i + 1;
    }
  }
}

// The order in which a key's values sort the rules.
template <typename Key, typename Rule, typename Field>
std::vector<int> SortedOrder(const std::vector<Rule>& rules, Field field) {
  std::vector<Key> keys;
  keys.reserve(rules.size());
  for (const Rule& rule : rules) {
    // Keys are taken in rule order, matching the identity order below, so the sorted order maps
    // positions to rule indices.
    keys.push_back(field(rule));
  }
  std::vector<int> order(rules.size());
  std::iota(order.begin(), order.end(), 0);
  QuickSort(keys, order);
  return order;
}

}  // namespace

CRuleSummaryPage::CRuleSummaryPage() : CPropertyPage("Rule Summary") {
  setFixedSize(DialogSizeToPixels(473, 364));
  auto* pUseAttItemNo =
      AddControl<QCheckBox>(this, kUseAttItemNoID, 4, 7, 96, 10, QStringLiteral("Use AttItem No."));
  auto* pSortBy = AddControl<QLabel>(this, 0, 319, 9, 44, 8, QStringLiteral("Sort by:"));
  pSortBy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_comboSortBy = AddControl<QComboBox>(this, kSortByID, 368, 7, 98, 12);
  m_comboSortBy->setEditable(true);
  m_comboSortBy->setInsertPolicy(QComboBox::NoInsert);
  // Text typed into the edit field neither adds an entry nor selects one.
  QObject::disconnect(m_comboSortBy->lineEdit(), &QLineEdit::editingFinished, m_comboSortBy,
                      nullptr);
  m_listItems = AddControl<CListCtrl>(this, kItemListID, 4, 24, 96, 333);
  // The item list, which pairs numbers with names, stays greyed out until items are shown by
  // number.
  m_listItems->setEnabled(false);
  m_listRules = AddControl<CListCtrl>(this, kRuleListID, 105, 24, 361, 333);

  connect(m_comboSortBy, &QComboBox::currentIndexChanged, this,
          &CRuleSummaryPage::OnSelChangeSortBy);
  connect(pUseAttItemNo, &QCheckBox::clicked, this, &CRuleSummaryPage::OnUseAttItemNo);
  connect(m_listRules, &CListCtrl::rowClicked, this, &CRuleSummaryPage::OnClickRuleList);
}

CRuleSummaryPage::~CRuleSummaryPage() {
  // Each sheet was given its page as a raw pointer, so the sheets are destroyed first.
  m_detailSheets.clear();
  m_detailPages.clear();
}

void CRuleSummaryPage::SetRuleData(const CRuleData* pModel) {
  // A null model reads as one with no rules, so the page still comes up, empty.
  static const CRuleData noRules;
  const CRuleData& model = pModel != nullptr ? *pModel : noRules;
  m_nTransactions = model.GetTransactionCount();
  m_nItemSlots = model.GetItemSlots();
  m_saItemNames = model.GetItemNames();
  m_itemSupport = model.GetItemSupport();
  m_rules.clear();
  for (int nCFI = 0; nCFI < model.m_arCFI.GetSize(); ++nCFI) {
    const CCFIData& cfi = *model.GetCFI(nCFI);
    // Every rule of one CFI shares the count of its tid set.
    const int32_t nSupportCount = cfi.m_setTids.Count();
    for (int32_t k = 0; k < cfi.GetRuleCount(); ++k) {
      Rule rule;
      rule.antecedent = Members(cfi.GetAntecedent(k));
      rule.consequent = Members(cfi.GetConsequent(k));
      // Both texts of both itemsets are made once here, so switching the check box only picks
      // between them.
      rule.strAntecedentNames = ItemsetText(rule.antecedent, false);
      rule.strConsequentNames = ItemsetText(rule.consequent, false);
      rule.strAntecedentNumbers = ItemsetText(rule.antecedent, true);
      rule.strConsequentNumbers = ItemsetText(rule.consequent, true);
      rule.nSupportCount = nSupportCount;
      // No transactions give no support rather than a division by zero.
      rule.dSupport =
          m_nTransactions > 0 ? static_cast<double>(nSupportCount) / m_nTransactions : 0.0;
      rule.dConfidence = cfi.GetConfidence(k);
      rule.nAnteCount = cfi.GetAnteCount(k);
      rule.nConsCount = cfi.GetConsCount(k);
      m_rules.push_back(std::move(rule));
    }
  }
  // Each order goes back to rule order; the sorted ones return only when BuildSortOrders runs in
  // OnInitDialog.
  for (std::vector<int>& order : m_orders) {
    order.resize(m_rules.size());
    std::iota(order.begin(), order.end(), 0);
  }
}

std::string CRuleSummaryPage::ItemName(int32_t nItem) const {
  // Names are indexed by item number; a number outside the table gives an empty name.
  return nItem >= 0 && nItem < m_saItemNames.GetSize() ? m_saItemNames.GetAt(nItem) : std::string();
}

std::string CRuleSummaryPage::ItemsetText(const std::vector<int32_t>& items, bool bNumbers) const {
  std::string strText = "{";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // Items are separated by a comma and a space, so items 3 and 7 by number give "{3, 7}".
      strText += ", ";
    }
    strText += bNumbers ? FormatInt(items[i]) : ItemName(items[i]);
  }
  return strText + "}";
}

void CRuleSummaryPage::DoDataExchange(DataExchange& dx) {
  ExchangeCheck(dx, kUseAttItemNoID, m_bUseAttItemNo);
}

bool CRuleSummaryPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_listRules->SetExtendedStyle(CListCtrl::GridLines | CListCtrl::FullRowSelect |
                                CListCtrl::OneClickActivate | CListCtrl::UnderlineHot);
  m_listItems->SetExtendedStyle(CListCtrl::GridLines);
  InsertRuleColumns(*m_listRules, kItemsetWidth);
  m_listItems->InsertColumn(0, "", CListCtrl::ColumnAlign::Left, 0);
  m_listItems->InsertColumn(1, "AttItem", CListCtrl::ColumnAlign::Center, 50);
  m_listItems->InsertColumn(2, "Item Name", CListCtrl::ColumnAlign::Left, 100);
  // The first fill shows names, as the check box starts unchecked.
  RefillRuleList(m_orders[keyRuleNo], false);
  FillItemList();
  // The other keys' orders are sorted only now, from the rules SetRuleData gave.
  BuildSortOrders();
  // Blocks currentIndexChanged while the box is refilled, so OnSelChangeSortBy does not refill the
  // list again.
  const QSignalBlocker blocker(m_comboSortBy);
  m_comboSortBy->clear();
  for (const char* pszKey : kSortKeyNames) {
    m_comboSortBy->addItem(QString::fromUtf8(pszKey));
  }
  m_comboSortBy->setCurrentIndex(keyRuleNo);
  return true;
}

void CRuleSummaryPage::FillItemList() {
  m_listItems->DeleteAllItems();
  // Slot 0 is not listed: rows run from item 1 to m_nItemSlots - 1, with row nItem - 1 for item
  // nItem.
  for (int32_t nItem = 1; nItem < m_nItemSlots; ++nItem) {
    const int nRow = m_listItems->InsertItem(nItem - 1, "");
    m_listItems->SetItemText(nRow, 1, FormatInt(nItem));
    m_listItems->SetItemText(nRow, 2, ItemName(nItem));
  }
}

void CRuleSummaryPage::BuildSortOrders() {
  m_orders[keyAntecedentSize] = SortedOrder<int>(
      m_rules, [](const Rule& rule) { return static_cast<int>(rule.antecedent.size()); });
  m_orders[keyConsequentSize] = SortedOrder<int>(
      m_rules, [](const Rule& rule) { return static_cast<int>(rule.consequent.size()); });
  m_orders[keySupport] =
      SortedOrder<double>(m_rules, [](const Rule& rule) { return rule.dSupport; });
  m_orders[keyConfidence] =
      SortedOrder<double>(m_rules, [](const Rule& rule) { return rule.dConfidence; });
}

void CRuleSummaryPage::SortView(int nKey, bool bOpen) {
  // A key outside the orders, such as the -1 of a box with nothing selected, does nothing.
  if (nKey < 0 || nKey >= kSortKeys) {
    return;
  }
  if (bOpen) {
    // The clicked row is mapped through the same order the list shows.
    OpenRuleDetail(m_orders[nKey]);
  } else {
    RefillRuleList(m_orders[nKey], m_bUseAttItemNo != 0);
  }
}

void CRuleSummaryPage::RefillRuleList(const std::vector<int>& order, bool bNumbers) {
  m_listRules->DeleteAllItems();
  for (const int r : order) {
    const Rule& rule = m_rules[r];
    // The number shown is the rule's index plus one, so it stays with its rule under every sort.
    AppendRuleRow(*m_listRules, r + 1,
                  bNumbers ? rule.strAntecedentNumbers : rule.strAntecedentNames,
                  bNumbers ? rule.strConsequentNumbers : rule.strConsequentNames, rule.dSupport,
                  rule.dConfidence);
  }
  // Writes m_bUseAttItemNo back to the check box.
  UpdateData(false);
}

void CRuleSummaryPage::OpenRuleDetail(const std::vector<int>& order) {
  // A row outside the order, or none at all, opens nothing.
  if (m_nClickedRow < 0 || m_nClickedRow >= static_cast<int>(order.size())) {
    return;
  }
  // Each click makes a new sheet and page that last until this page is destroyed, so a rule
  // clicked twice gets two sheets.
  const int r = order[m_nClickedRow];
  const Rule& rule = m_rules[r];
  const bool bNumbers = m_bUseAttItemNo != 0;
  auto pSheet = std::make_unique<CPropertySheet>("Rule no. " + FormatInt(r + 1), nullptr, 0);
  auto pPage = std::make_unique<CRuleDetailPage>();
  pPage->SetRuleText(r + 1, bNumbers ? rule.strAntecedentNumbers : rule.strAntecedentNames,
                     bNumbers ? rule.strConsequentNumbers : rule.strConsequentNames, rule.dSupport,
                     rule.dConfidence, bNumbers);
  // The page keeps views of this rule's item vectors and of m_itemSupport and m_saItemNames, and
  // reads them while it initialises.
  pPage->SetChartData(m_nTransactions, rule.nSupportCount, rule.antecedent, rule.consequent,
                      m_itemSupport, m_saItemNames, rule.nAnteCount, rule.nConsCount);
  pSheet->AddPage(pPage.get());
  pSheet->Create();
  m_detailSheets.push_back(std::move(pSheet));
  m_detailPages.push_back(std::move(pPage));
}

void CRuleSummaryPage::OnSelChangeSortBy() {
  SortView(m_comboSortBy->currentIndex(), false);
}

void CRuleSummaryPage::OnUseAttItemNo() {
  // Reads the check box into m_bUseAttItemNo before the refill uses it.
  UpdateData(true);
  SortView(m_comboSortBy->currentIndex(), false);
  m_listItems->setEnabled(m_bUseAttItemNo != 0);
}

void CRuleSummaryPage::OnClickRuleList(int nItem) {
  m_nClickedRow = nItem;
  // -1 is a click that hit no row.
  if (m_nClickedRow != -1) {
    SortView(m_comboSortBy->currentIndex(), true);
  }
}

}  // namespace implicor
