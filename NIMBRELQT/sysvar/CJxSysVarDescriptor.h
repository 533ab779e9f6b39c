#pragma once
// One row of the table of system variables: what the registry, the variable
// families and the settings know of a variable. Rows are generated from
// variables.tsv into constant data (JxSysVarTable.h).
#include <cstdint>

struct CJxSysVarDescriptor {
  enum class Type : std::uint8_t {
    Short, Int, UInt, SChar, Bool, Double, String, Point2d, Point3d, Vector3d,
    ObjectId, Date, CodePage, LineWeight, ProxyImage
  };
  // Owner and variable class: MENUNAME (the kit's drawing), application-wide
  // (CJxSysVariable in the host services), per-drawing (CJxVariable in each
  // drawing), taken over from the kit (CJxQuasiVariable), kit host variable
  // (CJxSysVariable with the kit's copy), and undo opcodes of kit header
  // variables that are not registered.
  enum class Kind : std::uint8_t { Menu, App, Drawing, Quasi, KitHost, UndoOnly };
  enum class Getter : std::uint8_t { Held, Own, Taken, KitDb };
  enum class Setter : std::uint8_t { Core, Wrap, Own, Taken, None, Header };
  enum class Store : std::uint8_t { None, Saved, Loaded, Transient, Kit };
  // Conversion of a kit host variable's stored text.
  enum class Conversion : std::uint8_t {
    None, ToODTBOOL, Tobool, ToOdInt16, ToOdInt8, ToOdUInt32, ToODTDB_LINEWEIGHT,
    ToODTDB_PROXYIMAGE, ToODTUNITLESS4, ToODTDIST, Todouble, ToOdString
  };
  enum class CheckKind : std::uint8_t { Any, Range, Values, Folder, ObjectOpens };

  // A built-in value: numbers and coordinates in x, y, z, text in text.
  struct Value {
    bool fromKit;
    double x, y, z;
    const wchar_t* text;
  };

  struct Check {
    CheckKind kind;
    bool hasLow, hasHigh;
    double low, high;
    const std::int32_t* values;
    std::uint8_t valueCount;

    // Numeric test. A value that is not finite (NaN, an infinity) is never
    // one; a range refuses values below its low or above its high bound;
    // listed values must match exactly. Tests that need more than the
    // number (folders, object ids) and the absence of a test accept every
    // finite number.
    static constexpr bool isFinite(double v) { return v == v && v - v == 0.0; }
    constexpr bool accepts(double v) const
    {
      if (!isFinite(v))
        return false;
      switch (kind) {
      case CheckKind::Range:
        return !((hasLow && v < low) || (hasHigh && v > high));
      case CheckKind::Values:
        for (std::uint8_t i = 0; i < valueCount; ++i)
          if (double(values[i]) == v)
            return true;
        return false;
      default:
        return true;
      }
    }
  };

  std::int16_t id;
  const wchar_t* name;  // registered name, exact case
  const wchar_t* key;   // key in the kit's dictionary (RE-INIT for RE_INIT)
  Type type;
  Kind kind;
  bool readOnly;        // registered without a setter
  Getter getter;
  Setter setter;
  Store store;
  Conversion conversion;
  Value defaultValue;
  Check check;
  const wchar_t* note;  // what a computed or special accessor does; may be null

  constexpr bool isRegistered() const { return kind != Kind::UndoOnly; }
  constexpr bool isApplicationWide() const { return kind == Kind::App || kind == Kind::KitHost; }
  // Held by each drawing: the drawing's undo replay calls its owner's setter.
  constexpr bool isPerDrawing() const
  {
    return kind == Kind::Drawing || kind == Kind::Quasi || kind == Kind::UndoOnly;
  }
  // Whether the drawing's undo replay has a case for the id: every registered
  // variable but MENUNAME and the read-only taken-over ones, and the
  // undo-only opcodes.
  constexpr bool isReplayed() const
  {
    return kind != Kind::Menu && !(kind == Kind::Quasi && readOnly);
  }
};
