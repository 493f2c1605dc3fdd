/*
 * Serves list rows by going from row to hit to entry, converting an entry's bytes to text only
 * when a row is asked for. The row count is a snapshot that ShowHits takes, so the caller refills
 * the hits first and then calls it. Type-ahead search walks the same path but compares folded
 * bytes, leaving requests it does not cover to the base class.
 */
#include "ui/common/hit_rows_model.h"

#include <array>

#include "core/book/codepage.h"
#include "ui/common/text_convert.h"

namespace spravka {
namespace {

// Each 1251 byte as QString's case-insensitive comparison sees it: its
// character, case-folded.
const std::array<char16_t, 256>& FoldedCharacters() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> folded{};
    for (std::size_t b = 0; b < folded.size(); ++b) {
      folded[b] = QChar(Cp1251ToUnicode(static_cast<unsigned char>(b))).toCaseFolded().unicode();
    }
    return folded;
  }();
  return table;
}

}  // namespace

QVariant HitRowsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int row = index.row();
  // The hits can shrink before the next ShowHits, so the row is checked against both the snapshot
  // and the live list.
  if (!index.isValid() || row >= rows_ || row >= hits_.count()) return {};
  const std::int32_t entry = hits_[row];
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size()) return {};
  return RowText(entries_[static_cast<std::size_t>(entry)]);
}

QModelIndexList HitRowsModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                    Qt::MatchFlags flags) const {
  const QString text = value.toString();
  if (role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith ||
      (flags & Qt::MatchCaseSensitive) || !start.isValid() || start.model() != this ||
      static_cast<std::size_t>(text.size()) > kRowTextLimit) {
    return QAbstractListModel::match(start, role, value, hits, flags);
  }
  const std::array<char16_t, 256>& fold = FoldedCharacters();
  // Character by character, as QString compares without case.
  QString wanted = text;
  // Folding one QChar at a time keeps the length, so character k still lines up with byte k of an
  // entry.
  for (QChar& c : wanted) c = c.toCaseFolded();
  const auto n = static_cast<std::size_t>(wanted.size());
  const auto startsWith = [&](int row) {
    if (row >= hits_.count()) return false;
    const std::int32_t entry = hits_[row];
    if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size()) return false;
    const std::string_view bytes = entries_[static_cast<std::size_t>(entry)];
    // An empty wanted text passes here and matches every row that has a valid entry.
    if (bytes.size() < n) return false;
    for (std::size_t k = 0; k < n; ++k) {
      if (fold[static_cast<unsigned char>(bytes[k])] != wanted[static_cast<qsizetype>(k)].unicode()) return false;
    }
    return true;
  };
  QModelIndexList found;
  // A limit of -1 means no limit.
  const auto enough = [&] { return hits != -1 && found.size() >= hits; };
  const int first = start.row();
  for (int row = first; row < rows_ && !enough(); ++row) {
    if (startsWith(row)) found.append(index(row));
  }
  // With 5 rows and a start at 3, the order is 3, 4, then 0, 1, 2.
  if (flags & Qt::MatchWrap) {
    for (int row = 0; row < first && !enough(); ++row) {
      if (startsWith(row)) found.append(index(row));
    }
  }
  return found;
}

void HitRowsModel::ShowHits() {
  beginResetModel();
  // Changed only inside the reset, so that views never see a new count with old indexes.
  rows_ = hits_.count();
  endResetModel();
}

}  // namespace spravka
