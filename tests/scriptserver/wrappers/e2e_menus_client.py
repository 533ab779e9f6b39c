"""Menus, context menus and toolbars that a script adds, against the running
application's script server: the kind each item answers (a sub-menu
inserted into a menu is a menu that takes entries of its own, a context
menu entry made as a menu answers so), and a toolbar that the script makes
is a toolbar of the main window, shown and hidden as asked. Standard
library only (the handshake and request helpers of ../jsclient.py).

Usage: e2e_menus_client.py <handshake port> <request port> <shared text>

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when the script server never opened, 1 with every step that did not.
"""
import json
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402

ADDIN = '{6a1c2b30-4d5e-4f60-8172-93a4b5c6d7e8}'


def main(argv):
    auth, port, text = int(argv[1]), int(argv[2]), argv[3]
    deadline = time.monotonic() + 20
    handshake = None
    while handshake is None:
        try:
            handshake = jsclient.grant(auth, text)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                print('SKIP: the script server never opened its handshake port %d (%s)' % (auth, e))
                return 77
            time.sleep(0.2)
    conn = jsclient.Connection(port)
    failures = []

    def call(owner, function, args=None):
        request = {'functionName': function, 'owner': owner, 'args': args or []}
        return json.loads(conn.call(request, timeout=60).decode('utf-8'))

    def obj(owner, function, args, kind):
        got = call(owner, function, args)
        if not isinstance(got, dict) or got.get('type') != kind:
            print('FAIL: %s %s %s answered %r, not a %s' % (owner.get('type'), function, json.dumps(args), got, kind))
            sys.exit(1)
        return got

    def expect(what, owner, function, args, wanted):
        got = call(owner, function, args)
        if got != wanted:
            failures.append('%s: %s %s answered %r, not %r' % (what, function, json.dumps(args), got, wanted))
        return got

    app = obj({'type': 'jsScriptManager'}, 'getApplication', [], 'vqApplication')
    made = call(app, 'CreateUserCommand', [ADDIN, 'M52UC', '_LINE', 'draws a line', '', '', 'vqUIState_Document'])
    if not isinstance(made, dict) or made.get('Cmd', {}).get('type') != 'vqUserCommand':
        print('FAIL: "CreateUserCommand" answered %r' % (made,))
        return 1
    command = call(made['Cmd'], 'GetID')

    # A sub-menu inserted into a menu, an entry inserted into the sub-menu.
    menu = obj(app, 'AddMenu', [ADDIN, 'vqUIState_Document', 1, 'M52 Menu'], 'vqMenuItem')
    sub = obj(menu, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_Menu', 1, 'M52 Sub', ''], 'vqMenuItem')
    inner = obj(sub, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_UserCommand', 1, 'M52 Line', command], 'vqMenuItem')
    empty = obj(menu, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_Menu', 2, 'M52 Empty', ''], 'vqMenuItem')
    entry = obj(menu, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_UserCommand', 3, 'M52 Entry', command], 'vqMenuItem')
    separator = obj(menu, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_Separator', 4, '', ''], 'vqMenuItem')
    listed = call(sub, 'GetMenuItems')
    if not isinstance(listed, list) or len(listed) != 1:
        failures.append('the sub-menu lists %r, not its one entry' % (listed,))
    else:
        expect('the entry listed in the sub-menu', listed[0], 'get_Name', [], 'M52 Line')

    # Context menu entries made as menus, and entries below one.
    default = obj(app, 'AddDefaultContextMenu', [ADDIN, 'vqMenuItemType_Menu', 'M52 Default', ''],
                  'vqContextMenuItem')
    objects = obj(app, 'AddObjectContextMenu', [ADDIN, 'vqMenuItemType_Menu', 'M52 Lines', '', 'vqLineType'],
                  'vqContextMenuItem')
    during = obj(app, 'AddCommandContextMenu', [ADDIN, 'vqMenuItemType_Menu', 'M52 During', '', 'LINE'],
                 'vqContextMenuItem')
    below = obj(default, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_Menu', 1, 'M52 Below', ''], 'vqContextMenuItem')
    command_below = obj(default, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_UserCommand', 2, 'M52 Run', command],
                        'vqContextMenuItem')
    user = obj(app, 'AddDefaultContextMenu', [ADDIN, 'vqMenuItemType_UserCommand', 'M52 User', command],
               'vqContextMenuItem')

    kinds = [
        ('the menu', menu, 'vqMenuItemType_Menu'),
        ('the sub-menu with an entry', sub, 'vqMenuItemType_Menu'),
        ('the sub-menu without entries', empty, 'vqMenuItemType_Menu'),
        ('the entry in the sub-menu', inner, 'vqMenuItemType_UserCommand'),
        ('the entry in the menu', entry, 'vqMenuItemType_UserCommand'),
        ('the separator', separator, 'vqMenuItemType_Separator'),
        ('the default context menu', default, 'vqMenuItemType_Menu'),
        ('the object context menu', objects, 'vqMenuItemType_Menu'),
        ('the command context menu', during, 'vqMenuItemType_Menu'),
        ('the menu below a context menu', below, 'vqMenuItemType_Menu'),
        ('the entry below a context menu', command_below, 'vqMenuItemType_UserCommand'),
        ('the context entry of a command', user, 'vqMenuItemType_UserCommand'),
    ]
    for what, item, kind in kinds:
        expect(what, item, 'GetType', [], kind)

    # A toolbar of the script's own is a toolbar of the main window, with
    # buttons or still without: its widget is made by the update that its
    # making asked for, which the requests that follow find done.
    bare = obj(app, 'AddToolbar', [ADDIN, 'vqUIState_Document', 'M52 Bare'], 'vqToolbar')
    toolbar = obj(app, 'AddToolbar', [ADDIN, 'vqUIState_Document', 'M52 Bar'], 'vqToolbar')
    button = obj(toolbar, 'InsertToolbarItem', [ADDIN, 'vqToolBarItemType_UserCommand', 1, 'M52 Button', command],
                 'vqToolbarItem')
    for what, item in (('the toolbar without buttons', bare), ('the toolbar', toolbar), ('its button', button)):
        expect(what, item, 'get_Visible', [], True)
        for visible in (False, True):
            expect(what, item, 'put_Visible', [visible], None)
            expect('%s after put_Visible %s' % (what, visible), item, 'get_Visible', [], visible)

    call(app, 'ExitApplication')
    conn.close()
    handshake.close()
    if failures:
        print('FAIL:\n' + '\n'.join(failures))
        return 1
    print('OK')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
