"""What the add-in's headers say beside an operation, and the typed hooks.

Used by gen_client.py: the comment lines written above an operation that
departs from the common rule (its departures.tsv rows) or hands out a list of
new wrappers, and, for each event-bearing class, the hook type of every event
id with the typed registration helpers of the wrapper.
"""


def _is_obj_in(p):
    return p.kind == 'object' and p.dir in ('in', 'val')


def _is_objlist_out(p):
    return p.kind == 'list' and p.elem == 'object' and p.dir == 'out'


def operation_notes(m, d):
    """Comment lines (without the leading '  ') for operation m with departure d."""
    notes = []
    for i, p in enumerate(m.params, 1):
        rule = d.params.get(i)
        a = 'a%d' % i
        if rule == 'optional':
            notes.append('%s may be null: the call goes ahead with no object there.' % a)
        elif rule == 'null-answers-0':
            what = 'object' if _is_obj_in(p) else 'pointer'
            notes.append('A null %s %s answers 0 before anything, also when this object is gone.' % (what, a))
        elif rule == 'empty-answers-0':
            notes.append('An empty %s answers 0 without a call (2 first when this object is gone).' % a)
        elif rule == 'none-answers-0':
            notes.append('An empty %s, or one holding an entry that is none, answers 0 without a call' % a)
            notes.append('  (2 first when this object is gone).')
        elif rule == 'none-entry-answers-0':
            notes.append('A %s holding an entry that is none answers 0 without a call (2 first when this' % a)
            notes.append('  object is gone); an empty one is passed on.')
        elif rule == 'gone-writes-null':
            notes.append('*%s is set to null before the call: after a 2 it holds null, no earlier wrapper.' % a)
        elif rule == 'zero-answers-0':
            notes.append('A zero %s (0.0 or -0.0) answers 0 before anything, also when this object is gone;' % a)
            notes.append('  the value is left as it was. A NaN is passed on.')
        elif rule == 'false-first':
            notes.append('*%s is set to false before anything else, so that a refusal leaves it false.' % a)
        if _is_objlist_out(p):
            notes.append('%s is emptied and refilled with new wrappers that the caller owns; the wrappers it held'
                         % a)
            notes.append('  are taken out, not deleted (still the caller\'s); after a 2 it is left as it was.')
    return ['// ' + n for n in notes]


def hook_declarations(ei, hook_type):
    """Before the wrapper's class: the hook type of each event id of ei."""
    t = ei.cls.interface + 'EventHook'
    b = ['// The hook of each event id of %s: %s<id>::type, a plain function\n'
         '// whose first parameter is the user data.\n' % (ei.cls.interface + '_c', t),
         'template <%s Id>\nstruct %s;\n' % (ei.id_enum, t)]
    for e in ei.by_id():
        params = ', '.join(['void*'] + [hook_type(p) for p in e.params])
        b.append('template <>\nstruct %s<%s>\n{\n  typedef void (*type)(%s);\n};\n' % (t, e.id_name, params))
    return ''.join(b)


def hook_helpers(ei):
    """Members of the wrapper: RegisterEvent and UnRegisterEvent with a typed hook."""
    t = ei.cls.interface + 'EventHook'
    return ('  // RegisterEvent and UnRegisterEvent with the hook of the id\'s own type, as in\n'
            '  // RegisterHook<%(first)s>(data, &hook); a null hook\n'
            '  // answers 0.\n'
            '  template <%(e)s Id>\n'
            '  int RegisterHook(void* userData, typename %(t)s<Id>::type hook)\n'
            '  {\n'
            '    return RegisterEvent(Id, userData, reinterpret_cast<void*>(hook));\n'
            '  }\n'
            '  template <%(e)s Id>\n'
            '  int UnRegisterHook(void* userData, typename %(t)s<Id>::type hook)\n'
            '  {\n'
            '    return UnRegisterEvent(Id, userData, reinterpret_cast<void*>(hook));\n'
            '  }\n' % {'e': ei.id_enum, 't': t, 'first': ei.by_id()[0].id_name})
