"""Writes the automation interface's help collection from the API catalogue.

    gen_help.py <catalogue folder> <work folder> <output folder> <qhelpgenerator>

One page per class (its methods in slot order with their parameters, the
events it raises) and an index page go into the work folder with the help
project "vellmarkapi.qhp" and the collection project "vellmarkapi.qhcp";
qhelpgenerator turns them into "vellmarkapi.qch" (the documentation) and
"vellmarkapi.qhc" (the collection the help viewer opens) in the output
folder.
"""
import html
import os
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'cmake'))
sys.path.insert(0, os.path.join(HERE, '..', 'API', 'catalogue'))
import catalogue  # noqa: E402
import tsgen  # noqa: E402

NAMESPACE = 'org.tessarine.vellmarkapi'
FOLDER = 'doc'


def page(title, body):
    return ('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>%s</title></head>\n'
            '<body>\n<h1>%s</h1>\n%s</body></html>\n') % (html.escape(title), html.escape(title), body)


def class_page(cls, cat):
    rows = []
    for m in cls.methods:
        params = ', '.join(html.escape(p.text()) for p in m.params)
        rows.append('<tr><td>%d</td><td><a name="%s">%s</a></td><td>%s</td></tr>' %
                    (m.slot, html.escape(m.name), html.escape(m.name), params))
    body = ['<p>Class %d of the automation interface, a %s class of the %s group; implemented by %s.</p>' %
            (cls.id, html.escape(cls.kind), html.escape(cls.group), html.escape(', '.join(cls.implementations) if isinstance(cls.implementations, list) else cls.implementations))]
    body.append('<h2>Methods</h2>\n<table border="1"><tr><th>Slot</th><th>Method</th><th>Parameters</th></tr>\n%s\n'
                '</table>\n' % '\n'.join(rows))
    events = cat.event_interface_by_name.get(cls.events) if cls.events and cls.events != '-' else None
    if events:
        items = ''.join('<li>%s (%s)</li>\n' % (html.escape(e.name), html.escape(e.id_name)) for e in events.events)
        body.append('<h2>Events (%s)</h2>\n<ul>\n%s</ul>\n' % (html.escape(events.name), items))
    body.append('<p><a href="index.html">All classes</a></p>\n')
    return page(cls.interface, ''.join(body))


def main(argv):
    if len(argv) != 5:
        sys.exit('usage: gen_help.py <catalogue folder> <work folder> <output folder> <qhelpgenerator>')
    tables, work, out, generator = argv[1:]
    cat = catalogue.load(tables)
    docs = os.path.join(work, FOLDER)
    os.makedirs(docs, exist_ok=True)
    os.makedirs(out, exist_ok=True)
    files = ['index.html']
    items = ''.join('<li><a href="%s.html">%s</a></li>\n' % (c.interface, html.escape(c.interface))
                    for c in cat.classes)
    tsgen.write(os.path.join(docs, 'index.html'),
                page('The automation interface', '<p>%d classes.</p>\n<ul>\n%s</ul>\n' % (len(cat.classes), items)))
    sections, keywords = [], []
    for c in cat.classes:
        name = c.interface + '.html'
        files.append(name)
        tsgen.write(os.path.join(docs, name), class_page(c, cat))
        sections.append('      <section title="%s" ref="%s"/>' % (c.interface, name))
        keywords.append('      <keyword name="%s" id="%s" ref="%s"/>' % (c.interface, c.interface, name))
        for m in c.methods:
            keywords.append('      <keyword name="%s::%s" ref="%s#%s"/>' % (c.interface, m.name, name, m.name))
    project = ('<?xml version="1.0" encoding="UTF-8"?>\n<QtHelpProject version="1.0">\n'
               '  <namespace>%s</namespace>\n  <virtualFolder>%s</virtualFolder>\n'
               '  <filterSection>\n    <toc>\n    <section title="The automation interface" ref="index.html">\n'
               '%s\n    </section>\n    </toc>\n    <keywords>\n%s\n    </keywords>\n    <files>\n%s\n'
               '    </files>\n  </filterSection>\n</QtHelpProject>\n') % (
        NAMESPACE, FOLDER, '\n'.join(sections), '\n'.join(keywords),
        '\n'.join('      <file>%s</file>' % f for f in files))
    qhp = os.path.join(docs, 'vellmarkapi.qhp')
    tsgen.write(qhp, project)
    qch = os.path.join(out, 'vellmarkapi.qch')
    collection = ('<?xml version="1.0" encoding="UTF-8"?>\n<QHelpCollectionProject version="1.0">\n'
                  '  <assistant>\n    <title>The automation interface</title>\n'
                  '    <startPage>qthelp://%s/%s/index.html</startPage>\n  </assistant>\n'
                  '  <docFiles>\n    <register>\n      <file>%s</file>\n    </register>\n  </docFiles>\n'
                  '</QHelpCollectionProject>\n') % (NAMESPACE, FOLDER, qch)
    qhcp = os.path.join(work, 'vellmarkapi.qhcp')
    tsgen.write(qhcp, collection)
    for target in (qch, os.path.join(out, 'vellmarkapi.qhc')):
        if os.path.exists(target):
            os.remove(target)
    for source, target in ((qhp, qch), (qhcp, os.path.join(out, 'vellmarkapi.qhc'))):
        done = subprocess.run([generator, source, '-o', target], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if done.returncode != 0 or not os.path.isfile(target):
            sys.exit('qhelpgenerator failed on %s:\n%s' % (source, done.stdout.decode(errors='replace')))


if __name__ == '__main__':
    main(sys.argv)
