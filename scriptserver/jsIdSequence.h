// Ids for the objects and depots handed to scripts: each of 1 to 2147483647
// once per run, in an order that a key drawn from the system's random source
// at start decides, so that a client can't guess the id of another's object
// from its own. Nothing is kept per id: the n-th id is a keyed permutation of
// n (a Feistel network over 32 bits, walked until it lands in the range).
#ifndef JSIDSEQUENCE_H
#define JSIDSEQUENCE_H

#include <QtGlobal>
#include <array>

class jsIdSequence
{
public:
  static const int rounds = 4;
  using Key = std::array<quint32, rounds>;

  // A sequence under a key from the system's random source.
  jsIdSequence();
  // A sequence under the given key that has already handed out issued ids.
  jsIdSequence(Key const& key, quint32 issued);

  // The next id, positive and never given before by this sequence; 0 once
  // all 2147483647 are given.
  int next();
  quint32 issued() const { return m_issued; }

  // The id the sequence gives n-th (n from 1 to 2147483647).
  int idAt(quint32 n) const;
  // The place n of an id the sequence gave (idAt(n) is the id); 0 for an
  // id it has not given.
  quint32 indexOf(int id) const;

private:
  quint32 permute(quint32 x) const;
  quint32 unpermute(quint32 x) const;

  Key m_key;
  quint32 m_issued = 0;
};

#endif
