/*
 * Keeps unconfirmed transactions in a list in memory and mirrors it to a JSON file. The
 * constructor loads the file, and each change to the list rewrites it whole through Save. An entry
 * starts uncredited, gains a player through MarkCredited, collects the wealth of later record
 * posts through NoteRecordPosted, and leaves through Remove.
 */
#include "economy/PurchaseLedger.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "online/PlayerRecord.h"

using nlohmann::json;

PurchaseLedger::PurchaseLedger(std::filesystem::path folder) : path(std::move(folder) / FILE_NAME) {
    Load();
}

void PurchaseLedger::Load() {
    auto text = engine::ReadWholeFile(path);
    // A missing file gives an empty ledger and leaves wasReadable alone.
    if (!text) return;
    json read = json::parse(*text, nullptr, false);
    // Parsing without exceptions yields a discarded value for malformed text; that is no object,
    // so it ends here too.
    if (!read.is_object() || !read.contains("transactions") || !read["transactions"].is_array()) {
        wasReadable = false;
        return;
    }
    for (const json& item : read["transactions"]) {
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
        Entry entry;
        entry.transactionId = item["id"].get<std::string>();
        entry.productId = item.value("product", std::string());
        entry.cowries = item.value("cowries", 0);
        entry.place = item.value("place", 0);
        entry.creditedPlayer = item.value("creditedPlayer", std::string());
        if (item.contains("postedRecords") && item["postedRecords"].is_array()) {
            for (const json& record : item["postedRecords"]) {
                // A record of another length cannot be matched to the current counts and is
                // dropped, while its entry stays.
                if (!record.is_array() || record.size() != Wealth{}.size()) continue;
                Wealth wealth{};
                for (std::size_t i = 0; i < wealth.size(); ++i)
                    wealth[i] = record[i].is_number_integer() ? record[i].get<int>() : 0;
                entry.postedRecords.push_back(wealth);
            }
        }
        list.push_back(std::move(entry));
    }
}

void PurchaseLedger::Save() {
    json items = json::array();
    for (const Entry& entry : list) {
        json records = json::array();
        for (const Wealth& wealth : entry.postedRecords) records.push_back(wealth);
        items.push_back({{"id", entry.transactionId},
                         {"product", entry.productId},
                         {"cowries", entry.cowries},
                         {"place", entry.place},
                         {"creditedPlayer", entry.creditedPlayer},
                         {"postedRecords", records}});
    }
    // The list in memory stays as it is when writing fails, so the next Save tries the same
    // entries again; lastWriteError is emptied by a successful write.
    auto failed = engine::WriteFileAtomically(path, json{{"transactions", items}}.dump(1) + "\n");
    lastWriteError = failed.value_or("");
    if (!failed) wasReadable = true;
}

const PurchaseLedger::Entry* PurchaseLedger::Find(std::string_view transactionId) const {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const Entry& e) { return e.transactionId == transactionId; });
    return found == list.end() ? nullptr : &*found;
}

PurchaseLedger::Entry* PurchaseLedger::FindEntry(std::string_view transactionId) {
    // The const_cast is well defined because this member runs on a non-const ledger; it lets both
    // lookups share one search.
    return const_cast<Entry*>(std::as_const(*this).Find(transactionId));
}

bool PurchaseLedger::Add(std::string transactionId, std::string productId, int cowries, int place) {
    // The id alone decides what is a duplicate. True means the entry is in the list; whether it
    // reached the disk shows in lastWriteError.
    if (Find(transactionId)) return false;
    list.push_back(Entry{std::move(transactionId), std::move(productId), cowries, place, {}, {}});
    Save();
    return true;
}

void PurchaseLedger::MarkCredited(std::string_view transactionId, const std::string& playerId) {
    Entry* entry = FindEntry(transactionId);
    if (!entry) return;
    entry->creditedPlayer = playerId;
    // Records noted under an earlier credit say nothing about this one, so the collection starts
    // afresh.
    entry->postedRecords.clear();
    Save();
}

void PurchaseLedger::MarkUncredited(std::string_view transactionId) {
    Entry* entry = FindEntry(transactionId);
    if (!entry) return;
    entry->creditedPlayer.clear();
    entry->postedRecords.clear();
    Save();
}

void PurchaseLedger::NoteRecordPosted(const Wealth& wealth) {
    bool changed = false;
    for (Entry& entry : list) {
        // An uncredited entry's cowries are not in the posted profile, so the post is no evidence
        // for it.
        if (entry.creditedPlayer.empty()) continue;
        entry.postedRecords.push_back(wealth);
        // At the limit, the new record makes one too many and the oldest, at the front, goes.
        if (entry.postedRecords.size() > MAX_RECORDS_KEPT)
            entry.postedRecords.erase(entry.postedRecords.begin());
        changed = true;
    }
    if (changed) Save();
}

void PurchaseLedger::Remove(std::string_view transactionId) {
    auto before = list.size();
    std::erase_if(list, [&](const Entry& e) { return e.transactionId == transactionId; });
    if (list.size() != before) Save();
}

// Counts come first and upgrades start at index ITEM_KIND_COUNT. Saved records use this order, so
// changing it would change the meaning of files already written.
PurchaseLedger::Wealth PurchaseLedger::WealthOf(const online::RecordValues& record) {
    Wealth wealth{};
    std::copy(std::begin(record.counts), std::end(record.counts), wealth.begin());
    std::copy(std::begin(record.upgrades), std::end(record.upgrades),
              wealth.begin() + ITEM_KIND_COUNT);
    return wealth;
}
