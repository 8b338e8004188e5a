#pragma once
// The persistent key-value store the game keeps all player state in: typed values (32-bit
// integers, floats, strings) under string keys. Game code sees only this interface; the
// platform installs the durable implementation at start-up, tests install a MemoryStore.
//
// Every call happens on the main thread. A Set is durable when it returns (there is no flush)
// while IsDurable() holds; see there for the times it does not. Inside a batch (BeginBatch)
// changes reach the disk together when the batch ends instead.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using StoredValue = std::variant<std::int32_t, float, std::string>;

struct StoredEntry {
  std::string key;
  StoredValue value;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // --- the operations an implementation provides ---------------------------------------
  // Writes (or replaces, whatever type it had) the value of `key`.
  virtual void Set(std::string_view key, StoredValue value) = 0;
  virtual std::optional<StoredValue> Get(std::string_view key) const = 0;
  virtual bool Has(std::string_view key) const = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every stored key with its value, ordered by key.
  virtual std::vector<StoredEntry> Entries() const = 0;

  // --- typed access ----------------------------------------------------------------------
  void SetInt(std::string_view key, std::int32_t value) { Set(key, StoredValue(value)); }
  void SetFloat(std::string_view key, float value) { Set(key, StoredValue(value)); }
  void SetString(std::string_view key, std::string value) {
    Set(key, StoredValue(std::move(value)));
  }

  // nullopt when the key is missing or holds a value of another type; the caller decides
  // what a missing value means.
  std::optional<std::int32_t> TryGetInt(std::string_view key) const;
  std::optional<float> TryGetFloat(std::string_view key) const;
  std::optional<std::string> TryGetString(std::string_view key) const;

  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const {
    return TryGetInt(key).value_or(def);
  }
  float GetFloat(std::string_view key, float def = 0.0f) const {
    return TryGetFloat(key).value_or(def);
  }
  std::string GetString(std::string_view key, std::string def = {}) const {
    auto v = TryGetString(key);
    return v ? std::move(*v) : std::move(def);
  }

  // --- batches -------------------------------------------------------------------------
  // Groups related changes into one write to the disk (use StoreBatch rather than the calls).
  // Between BeginBatch() and its EndBatch(), reads see every change at once, but the changes
  // reach the disk only when the outermost batch ends: all of them together, in one
  // transaction, so a process that dies inside a batch loses that whole batch and nothing else.
  // Once the batch has ended, its changes are as durable as a single Set: on the disk while
  // IsDurable() holds, else kept and written, in order, with the other unsaved changes.
  // Batches nest; only the outermost end writes. A store that writes nothing by itself (held in
  // memory, or one that already hands its changes on in batches of its own) ignores them.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  // --- durability ----------------------------------------------------------------------
  // True while every change reaches the disk before its call returns (or, inside a batch,
  // before the batch ends). False while the store
  // keeps changes in memory only: the disk refused a write (full, read-only, failing), or the
  // store could only be opened for reading. Reads see those changes all the same, and the
  // store writes them, in order, as soon as the disk takes them again.
  bool IsDurable() const { return durable_; }
  // Called on the main thread each time IsDurable() changes; installed while the store is not
  // durable, it hears so at once. An empty function removes it.
  using DurabilityListener = std::function<void(bool durable)>;
  void SetDurabilityListener(DurabilityListener listener);

 protected:
  // Implementations report their state here; the listener hears every change.
  void SetDurable(bool durable);

 private:
  bool durable_ = true;
  DurabilityListener durabilityListener_;
};

// The store of this process. Until the platform installs one, a process-wide MemoryStore
// answers (and a note goes to the log once), so a program that forgot to install the durable
// store still runs, visibly without persistence.
KeyValueStore& Prefs();
// Installs `store` (not owned; it must outlive its use). nullptr goes back to the fallback.
void SetPrefs(KeyValueStore* store);

// A batch of `store` for the scope it lives in: begins in the constructor, ends (and so, when
// it is the outermost, writes) in the destructor.
class StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
  ~StoreBatch() { store_.EndBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  KeyValueStore& store_;
};

}  // namespace engine
