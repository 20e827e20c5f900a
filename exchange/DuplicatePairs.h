// The likely duplicates of a book: pairs of records that share a reading and
// postal code, a mail address, a telephone number, or a name and address.
#pragma once

#include <QString>
#include <vector>

#include "exchange/DuplicateKeys.h"
#include "model/UserInfoList.h"

namespace q2 {

// Two records of the book by their places, First < Second, and everything
// they were found to share.
struct TDuplicatePair {
    int First = -1;
    int Second = -1;
    TDuplicateReasons Reasons;
    bool operator==(const TDuplicatePair&) const = default;
};

// Every record that shares a key with an earlier one is paired with the
// first record holding that key, so that three records of one person give
// two pairs, not three, and a thousand records of one company's telephone
// a thousand pairs, not half a million. Ordered by First, then Second.
std::vector<TDuplicatePair> FindDuplicatePairs(const TUserInfoList& book);

// The reasons in words, e.g. "読みと郵便番号が同じ・電話番号が同じ".
QString DuplicateReasonText(TDuplicateReasons reasons);

// How the list of pairs names a record: its name, else its company's.
QString DuplicateRecordName(const TUserInfo& record);

}  // namespace q2
