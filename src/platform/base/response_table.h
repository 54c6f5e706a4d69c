#pragma once
// Response tables: a class lists its rows in a static constexpr array in its
// .cpp and answers Find with
//
//   using R = TResponseRow<TMyDialog>;
//   constexpr R kResponses[] = {
//     R::Command(IDOK, &TMyDialog::CmOk),
//     R::Notify(500, LBN_SELCHANGE, &TMyDialog::ListChanged),
//     R::Message(WM_SIZE, &TMyDialog::EvSize),
//     R::Enabler(24322, &TMyDialog::CeDisable),
//     R::NotifyAny(EN_CHANGE, &TMyDialog::TextChanged),      // any control
//     R::CommandIn(&IsPageCommand, &TMyDialog::CmPage),      // a set of ids
//     R::EnablerIn(&IsPageCommand, &TMyDialog::CePage),
//   };
//   bool TMyDialog::Find(TEventInfo& info) {
//     return FindResponse(kResponses, info) || TDialog::Find(info);
//   }
//
// Rows are searched in order; the first that matches answers.
#include <span>

#include "platform/base/command_enabler.h"
#include "platform/base/event_handler.h"

template <class T>
struct TResponseRow {
  using CommandFn = void (T::*)();
  using MessageFn = LRESULT (T::*)(WPARAM, LPARAM);
  using EnablerFn = void (T::*)(TCommandEnabler&);
  // Handlers of rows that stand for more than one id learn which one came.
  using IdFn = void (T::*)(int id);
  // The ids a row of many ids answers for.
  using IdSet = bool (*)(int id);

  // A command: a menu item, accelerator or gadget (code 0 or 1), or a
  // button's click (BN_CLICKED is 0).
  static constexpr TResponseRow Command(int id, CommandFn fn) {
    return {TEventInfo::Kind::Command, WM_COMMAND, id, 0, fn, nullptr, nullptr};
  }
  // A command of any id in ids.
  static constexpr TResponseRow CommandIn(IdSet ids, IdFn fn) {
    return {TEventInfo::Kind::Command, WM_COMMAND, 0, 0, nullptr, nullptr, nullptr, fn, ids};
  }
  // A child control's notification: control id and notification code.
  static constexpr TResponseRow Notify(int id, unsigned code, CommandFn fn) {
    return {TEventInfo::Kind::Notify, WM_COMMAND, id, code, fn, nullptr, nullptr};
  }
  // A notification code from any child control.
  static constexpr TResponseRow NotifyAny(unsigned code, IdFn fn) {
    return {TEventInfo::Kind::Notify, WM_COMMAND, 0, code, nullptr, nullptr, nullptr, fn, &AnyId};
  }
  // A message by number; the handler gets wParam and lParam and answers.
  static constexpr TResponseRow Message(UINT msg, MessageFn fn) {
    return {TEventInfo::Kind::Message, msg, 0, 0, nullptr, fn, nullptr};
  }
  // The enabler of a command id.
  static constexpr TResponseRow Enabler(int id, EnablerFn fn) {
    return {TEventInfo::Kind::Enabler, WM_COMMAND, id, 0, nullptr, nullptr, fn};
  }
  // The enabler of every command id in ids.
  static constexpr TResponseRow EnablerIn(IdSet ids, EnablerFn fn) {
    return {TEventInfo::Kind::Enabler, WM_COMMAND, 0, 0, nullptr, nullptr, fn, nullptr, ids};
  }

  static constexpr bool AnyId(int) { return true; }
  constexpr bool MatchesId(int other) const { return ids ? ids(other) : id == other; }

  constexpr bool Matches(const TEventInfo& info) const {
    if (kind != info.kind) return false;
    switch (kind) {
      case TEventInfo::Kind::Message: return msg == info.msg;
      case TEventInfo::Kind::Command:
      case TEventInfo::Kind::Enabler: return MatchesId(info.id);
      case TEventInfo::Kind::Notify: return MatchesId(info.id) && code == info.code;
    }
    return false;
  }

  static LRESULT Invoke(TEventHandler& target, const void* row, WPARAM w, LPARAM l) {
    const TResponseRow& r = *static_cast<const TResponseRow*>(row);
    T& self = static_cast<T&>(target);
    if (r.message) return (self.*r.message)(w, l);
    if (r.enabler) {
      (self.*r.enabler)(*reinterpret_cast<TCommandEnabler*>(l));
      return 0;
    }
    // A command routed from a menu carries its id in w, a control's
    // notification in the low word of w.
    if (r.withId)
      (self.*r.withId)(int(LOWORD(w)));
    else
      (self.*r.command)();
    return 0;
  }

  TEventInfo::Kind kind;
  UINT msg;
  int id;
  unsigned code;
  CommandFn command;
  MessageFn message;
  EnablerFn enabler;
  IdFn withId = nullptr;
  IdSet ids = nullptr;
};

// Finds info in table; on a hit fills info with the row and how to run it.
template <class T, std::size_t N>
bool FindResponse(const TResponseRow<T> (&table)[N], TEventInfo& info) {
  for (const TResponseRow<T>& row : std::span(table)) {
    if (!row.Matches(info)) continue;
    info.row = &row;
    info.invoke = &TResponseRow<T>::Invoke;
    return true;
  }
  return false;
}
