#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ItemKinds.h"

namespace online {
struct RecordValues;
}

/// The game's own record of paid cowry packs and leaderboard prizes the server has not yet
/// confirmed, kept in "purchase-ledger.json" in the data folder and rewritten atomically on every
/// change, so a credit survives the game being killed at any point. Each store transaction, and
/// each week's prize, is credited once, by its id, across restarts: an entry notes whether it was
/// added to the profile and every record posted since, to tell after a restart whether one of
/// them landed.
class PurchaseLedger {
  public:
    /// The wealth a record post carried: the eleven counts and the seven upgrade levels.
    using Wealth = std::array<int, ITEM_KIND_COUNT + UPGRADE_SLOT_COUNT>;

    /// One unconfirmed credit.
    struct Entry {
        /// The store's transaction id, or the prize's stored-setting key.
        std::string transactionId;
        /// The pack's product id, or the prize's title.
        std::string productId;
        int cowries = 0;
        /// Last week's place a leaderboard prize was won with; 0 for a cowry pack.
        int place = 0;
        /// The player credited, empty while the cowries are not in the profile.
        std::string creditedPlayer;
        /// The wealth of every record posted since the credit, oldest first.
        std::vector<Wealth> postedRecords;
    };

    /// The ledger's file name.
    static constexpr const char* FILE_NAME = "purchase-ledger.json";
    /// Most posted records kept per entry (the latest ones).
    static constexpr std::size_t MAX_RECORDS_KEPT = 16;

    /// Reads the ledger kept in `folder` (an unreadable file is logged by the caller and kept
    /// until the next write).
    explicit PurchaseLedger(std::filesystem::path folder);

    /// True when the file was missing or read whole.
    bool readable() const { return wasReadable; }
    /// The unconfirmed transactions, oldest first.
    const std::vector<Entry>& entries() const { return list; }
    /// The entry of `transactionId`, or null.
    const Entry* Find(std::string_view transactionId) const;

    /// Notes a new transaction (or a prize, with its `place`), not yet credited; false when it
    /// was known already.
    bool Add(std::string transactionId, std::string productId, int cowries, int place = 0);
    /// Notes that the cowries of `transactionId` went into `playerId`'s profile.
    void MarkCredited(std::string_view transactionId, const std::string& playerId);
    /// Notes that the credit of `transactionId` must be made again (it never reached the server).
    void MarkUncredited(std::string_view transactionId);
    /// Notes a record about to be posted on every credited entry.
    void NoteRecordPosted(const Wealth& wealth);
    /// Forgets a confirmed transaction.
    void Remove(std::string_view transactionId);

    /// The wealth a record carries.
    static Wealth WealthOf(const online::RecordValues& record);
    /// Where the ledger lives.
    const std::filesystem::path& file() const { return path; }
    /// The failure text of the last write, empty when it succeeded.
    const std::string& writeError() const { return lastWriteError; }

  private:
    void Load();
    void Save();
    Entry* FindEntry(std::string_view transactionId);

    std::filesystem::path path;
    std::vector<Entry> list;
    bool wasReadable = true;
    std::string lastWriteError;
};
