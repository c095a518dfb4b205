#pragma once

#include <functional>
#include <map>
#include <utility>

// Commands are plain integer ids. Every window, document or the application
// that handles commands is a CommandTarget: it binds ids to handlers and,
// where the state depends on it, to update handlers that enable, disable or
// check the command's menu items and buttons.

// The state an update handler sets for one command.
class CommandUpdate {
 public:
  explicit CommandUpdate(int id) : id_(id) {}
  int Id() const { return id_; }
  void Enable(bool enabled = true) { enabled_ = enabled; }
  void SetCheck(bool checked = true) {
    checked_ = checked;
    checkSet_ = true;
  }
  bool Enabled() const { return enabled_; }
  bool Checked() const { return checked_; }
  bool CheckSet() const { return checkSet_; }

 private:
  int id_;
  bool enabled_ = true;
  bool checked_ = false;
  bool checkSet_ = false;
};

class CommandTarget {
 public:
  using Handler = std::function<void(int id)>;
  using Updater = std::function<void(CommandUpdate&)>;

  virtual ~CommandTarget() = default;

  // Binds the ids first..last (one id when last is omitted).
  void OnCommand(int first, std::function<void()> handler) { OnCommandRange(first, first, Ignoring(std::move(handler))); }
  void OnCommandRange(int first, int last, Handler handler) { handlers_[first] = {last, std::move(handler)}; }
  void OnUpdate(int first, Updater updater) { OnUpdateRange(first, first, std::move(updater)); }
  void OnUpdateRange(int first, int last, Updater updater) { updaters_[first] = {last, std::move(updater)}; }
  // A gate over every command this target binds: while it is closed for an
  // id, the command is disabled whatever its update handler says (a view
  // that a page covers takes no command).
  void SetGate(std::function<bool(int id)> open) { gate_ = std::move(open); }

  // Runs the handler of the id; false when this target has none.
  bool Execute(int id) const;
  bool HasHandler(int id) const { return Find(handlers_, id) != nullptr; }
  // Runs the update handler of the id, then the gate when this target
  // binds the command; false when neither had a say.
  bool Update(CommandUpdate& update) const;

 private:
  template <class F>
  using Table = std::map<int, std::pair<int, F>>;  // first id -> (last id, function)

  static Handler Ignoring(std::function<void()> handler) {
    return [handler = std::move(handler)](int) { handler(); };
  }
  template <class F>
  static const F* Find(const Table<F>& table, int id) {
    auto it = table.upper_bound(id);
    if (it == table.begin()) return nullptr;
    --it;
    return id <= it->second.first ? &it->second.second : nullptr;
  }

  Table<Handler> handlers_;
  Table<Updater> updaters_;
  std::function<bool(int id)> gate_;
};
