#pragma once
// A preference store that tells someone after every write: the browser build keeps its SQLite
// file in memory and copies it to IndexedDB after each change. Reads and writes go to the
// wrapped store unchanged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/preferences.hpp"

namespace seabed {

class WriteThroughPreferences final : public Preferences {
public:
    WriteThroughPreferences(std::unique_ptr<Preferences> store, std::function<void()> afterWrite)
        : store_(std::move(store)), afterWrite_(std::move(afterWrite)) {}

    int GetInt(std::string_view key, int fallback = 0) const override {
        return store_->GetInt(key, fallback);
    }
    void SetInt(std::string_view key, int value) override {
        store_->SetInt(key, value);
        afterWrite_();
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return store_->GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        store_->SetString(key, value);
        afterWrite_();
    }
    bool HasKey(std::string_view key) const override { return store_->HasKey(key); }

private:
    std::unique_ptr<Preferences> store_;
    std::function<void()> afterWrite_;
};

}  // namespace seabed
