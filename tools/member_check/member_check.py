#!/usr/bin/env python3
"""Lists every data member declared in the module's headers that one side of the code never touches: written
but never read, read but never written beyond its default, or neither. It parses each module source of the
build's compile database once with libclang (in parallel, a second time with an option's define where the
database turns that option off), follows every read and write of a member, and sets what it finds against
the lists of allowed one-sided members in tools/member_check/allowed/<area>.txt. docs/tools.md has the rules."""

import argparse
import json
import os
import re
import shlex
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLACEHOLDER = "unread: not yet read against the design"

# How a use meets a member, as bits: read, written.
R, W = 1, 2
RW = R | W


def parse_arguments():
    parser = argparse.ArgumentParser(
        description="Checks that every data member of the module's headers has a writer and a reader, or a line "
        "in the allowed lists saying why not.")
    parser.add_argument("--build", default=None,
                        help="the build folder whose compile_commands.json is parsed (default build/release, "
                        "configured from its preset when it lacks the file)")
    parser.add_argument("--source", default=os.path.join(ROOT, "module"),
                        help="the tree whose headers declare the members and whose sources count (default module/)")
    parser.add_argument("--lists", default=os.path.join(ROOT, "tools", "member_check", "allowed"),
                        help="the folder of allowed lists, one AREA.txt for each top folder of the tree")
    parser.add_argument("--jobs", type=int, default=None, help="sources parsed at once (default JOBS, else every core)")
    parser.add_argument("--strict", action="store_true",
                        help="also fail on a listed member whose reason is still the placeholder")
    parser.add_argument("--write", action="store_true",
                        help="write the lists anew: kept reasons stay, new members get the placeholder, lines "
                        "for members no longer one-sided go")
    parser.add_argument("--report", default=None, help="also write every one-sided member with its kind to this file")
    parser.add_argument("--no-prelude", action="store_true",
                        help="parse every source whole, without the headers from outside the tree parsed once "
                        "beforehand (slower; the verdicts are the same)")
    args = parser.parse_args()
    if args.jobs is not None and args.jobs < 1:
        parser.error("--jobs needs a whole number from 1, not %d" % args.jobs)
    if args.jobs is None and os.environ.get("JOBS"):
        if not os.environ["JOBS"].isdigit() or int(os.environ["JOBS"]) < 1:
            parser.error("JOBS needs a whole number from 1, not \"%s\"" % os.environ["JOBS"])
        args.jobs = int(os.environ["JOBS"])
    if args.strict and args.write:
        parser.error("--strict and --write go apart")
    return args


# ---------------------------------------------------------------------------------------------------------------
# One source parsed (in a worker process)

_ci = None
_index = None
_walked = set()  # (header, defines) a worker has walked already: a header's code is the same in every source


def _clang():
    global _ci, _index
    if _ci is None:
        try:
            import clang.cindex as ci
        except ImportError:
            sys.path.append("/usr/lib/python3/dist-packages")  # Debian's python3-clang-14 beside another Python
            import clang.cindex as ci
        if not ci.Config.loaded:
            for name in ("/usr/lib/llvm-14/lib/libclang.so.1", "/usr/lib/x86_64-linux-gnu/libclang-14.so.1"):
                if os.path.exists(name):
                    ci.Config.set_library_file(name)
                    break
        _ci = ci
        _index = ci.Index.create()
    return _ci, _index


# The non-const methods of the standard library's types that hand out a part of the object (or an iterator
# into it) without changing it: what is done with their result is what is done to the member.
NON_MUTATING = {"operator[]", "at", "front", "back", "begin", "end", "rbegin", "rend", "find", "lower_bound",
                "upper_bound", "equal_range", "data", "operator*", "operator->", "value", "get", "top", "count",
                "contains", "c_str", "size", "empty", "length"}
COMPOUND_OPERATORS = {"operator+=", "operator-=", "operator*=", "operator/=", "operator%=", "operator&=",
                      "operator|=", "operator^=", "operator<<=", "operator>>=", "operator++", "operator--"}


class Walker:
    """Walks the module's code of one parsed source and gathers its uses of members."""

    def __init__(self, ci, tu, source_root, defines):
        self.ci = ci
        self.K = ci.CursorKind
        self.T = ci.TypeKind
        self.tu = tu
        self.root = source_root.rstrip("/") + "/"
        self.defines = defines
        self.fields = {}       # key -> [qualified name, path, line]
        self.uses = {}         # (target, via) -> bits; a target is F:field, X:function (its result) or N:name
        self.fn_alias = {}     # function USR -> targets its returned reference names
        self.fn_names = {}     # function USR -> its name, for the one-statement methods
        self.refs = set()      # module functions named outside their own body
        self.unresolved = set()  # member names a template leaves unresolved
        self.alias = {}        # local reference or pointer (cursor hash) -> targets it stands for
        self.frames = []       # (function USR, how its return uses what it returns, via USR)
        self._real = {}

    # -- where things are
    def real(self, name):
        path = self._real.get(name)
        if path is None:
            path = self._real[name] = os.path.realpath(name)
        return path

    def in_module(self, cursor):
        f = cursor.location.file
        return f is not None and self.real(f.name).startswith(self.root)

    def field_key(self, field):
        loc = field.location
        if loc.file is None or not self.in_module(field):
            return None
        path = os.path.relpath(self.real(loc.file.name), self.root)
        if not path.endswith((".h", ".hpp")):
            return None
        key = "%s:%d:%d" % (path, loc.line, loc.column)
        if key not in self.fields:
            self.fields[key] = [self.qualified(field), path, loc.line]
        return key

    def qualified(self, cursor):
        parts = []
        c = cursor
        while c is not None and c.kind != self.K.TRANSLATION_UNIT:
            if c.kind in (self.K.NAMESPACE, self.K.STRUCT_DECL, self.K.CLASS_DECL, self.K.UNION_DECL,
                          self.K.CLASS_TEMPLATE, self.K.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION, self.K.FIELD_DECL):
                parts.append(c.spelling or "(anonymous)")
            c = c.semantic_parent
        return "::".join(reversed(parts))

    def is_std(self, cursor):
        c = cursor
        while c is not None and c.kind != self.K.TRANSLATION_UNIT:
            if c.kind == self.K.NAMESPACE and c.spelling in ("std", "__gnu_cxx", "__detail", "__cxx11"):
                return True
            c = c.semantic_parent
        return False

    # -- recording
    def use(self, target, bits):
        if not bits:
            return
        via = self.frames[-1][2] if self.frames else None
        k = (target, via)
        self.uses[k] = self.uses.get(k, 0) | bits

    def reach(self, target, ctx):
        """A member (F:...) or a function's result (X:...) met in the context ctx."""
        kind = ctx[0]
        if kind == "use":
            self.use(target, ctx[1])
        elif kind == "bind":
            self.alias.setdefault(ctx[1], set()).add(target)
        elif kind == "ret":
            self.fn_alias.setdefault(ctx[1], set()).add(target)
        else:
            self.use(target, R)  # a pointer's value is read (what it points to is no member here), or a statement's

    def fn_key(self, fn):
        """A function by where it is first declared: the same in every source, and the same for a member of a
        class template and its use in an instance of it."""
        first = fn.canonical
        loc = first.location
        if loc.file is None:
            return fn.get_usr()
        return "%s:%d:%d" % (self.real(loc.file.name), loc.line, loc.column)

    def ref_function(self, fn):
        if fn is None or not self.in_module(fn):
            return None
        usr = self.fn_key(fn)
        if not self.frames or self.frames[-1][0] != usr:
            self.refs.add(usr)
        return usr

    # -- contexts
    USE_R = ("use", R)
    USE_W = ("use", W)
    USE_RW = ("use", RW)
    DISCARD = ("discard",)   # a statement's value, thrown away
    NONE = ("use", 0)        # unevaluated

    def bits(self, ctx):
        kind = ctx[0]
        if kind == "use":
            return ctx[1]
        return R

    def strip(self, c):
        while c.kind in (self.K.UNEXPOSED_EXPR, self.K.PAREN_EXPR):
            ch = list(c.get_children())
            if len(ch) != 1:
                break
            c = ch[0]
        return c

    def type_ctx(self, t, var):
        """The context a value bound to a variable or parameter of type t puts its initialiser in."""
        t = t.get_canonical()
        if t.kind in (self.T.LVALUEREFERENCE, self.T.RVALUEREFERENCE):
            if t.get_pointee().is_const_qualified():
                return self.USE_R
            return ("bind", var) if var is not None else self.USE_RW
        if t.kind == self.T.POINTER:
            if t.get_pointee().is_const_qualified():
                return ("cptr",)
            return ("pbind", var) if var is not None else ("addr",)
        return self.USE_R

    # -- the walk
    def walk_tu(self):
        now = set()
        for top in self.tu.cursor.get_children():
            f = top.location.file
            if f is None or not self.in_module(top):
                continue
            name = self.real(f.name)
            if name != self.real(self.tu.spelling):
                key = (name, self.defines)
                if key in _walked and key not in now:
                    continue
                now.add(key)
            self.walk(top, self.DISCARD)
        _walked.update(now)

    def walk_children(self, c, ctx):
        for ch in c.get_children():
            self.walk(ch, ctx)

    def walk(self, c, ctx):
        K = self.K
        try:
            k = c.kind
        except ValueError:  # a kind newer than the bindings know
            self.walk_children(c, self.USE_R)
            return
        if k == K.MEMBER_REF_EXPR:
            self.member_expr(c, ctx)
        elif k == K.DECL_REF_EXPR:
            self.decl_ref(c, ctx)
        elif k == K.CALL_EXPR:
            self.call(c, ctx)
        elif k in (K.UNEXPOSED_EXPR, K.PAREN_EXPR):
            if self.is_offsetof(c):
                return  # offsetof(T, x) names where x lies, as sizeof names its size: no use
            self.walk_children(c, ctx)  # implicit casts and parentheses pass the use on
        elif k == K.BINARY_OPERATOR:
            self.binary(c, ctx)
        elif k == K.COMPOUND_ASSIGNMENT_OPERATOR:
            ch = list(c.get_children())
            if ch:
                self.walk(ch[0], self.USE_RW)
                for x in ch[1:]:
                    self.walk(x, self.USE_R)
        elif k == K.UNARY_OPERATOR:
            self.unary(c, ctx)
        elif k == K.CONDITIONAL_OPERATOR:
            ch = list(c.get_children())
            for i, x in enumerate(ch):
                self.walk(x, self.USE_R if i == 0 and len(ch) == 3 else ctx)
        elif k == K.ARRAY_SUBSCRIPT_EXPR:
            ch = list(c.get_children())
            if ch:
                base = ch[0]
                if self.is_array(self.strip(base)):  # an element of a member array is a part of it
                    self.walk(base, ctx)
                else:
                    self.walk(base, ("deref", ctx))
                for x in ch[1:]:
                    self.walk(x, self.USE_R)
        elif k == K.INIT_LIST_EXPR:
            self.init_list(c)
        elif k == K.CXX_NEW_EXPR:
            made = next((x.referenced for x in c.get_children() if x.kind == K.TYPE_REF), None)
            for x in c.get_children():
                if x.kind == K.INIT_LIST_EXPR:
                    self.init_list(x, made)
                else:
                    self.walk(x, self.USE_R)
        elif k == K.MEMBER_REF:
            # A designator of an aggregate's initialiser (mem-initialisers are taken by the constructor).
            field = c.referenced
            if field is not None and field.kind == K.FIELD_DECL:
                key = self.field_key(field)
                if key:
                    self.use("F:" + key, W)
        elif k == K.VAR_DECL:
            self.var_decl(c)
        elif k == K.UNEXPOSED_DECL and c.spelling.startswith("["):
            self.decomposition(c)
        elif k == K.FIELD_DECL:
            self.field_key(c)
            self.walk_children(c, self.USE_R)  # the in-class initialiser is a default, but what it reads is read
        elif k in (K.FUNCTION_DECL, K.CXX_METHOD, K.CONSTRUCTOR, K.DESTRUCTOR, K.CONVERSION_FUNCTION,
                   K.FUNCTION_TEMPLATE):
            self.function(c)
        elif k == K.LAMBDA_EXPR:
            for x in c.get_children():
                if x.kind == K.COMPOUND_STMT:
                    via = self.frames[-1][2] if self.frames else None
                    self.frames.append((None, self.USE_R, via))
                    self.walk(x, self.DISCARD)
                    self.frames.pop()
                elif x.kind != K.VARIABLE_REF:  # a capture is no member; an init-capture's value is read
                    self.walk(x, self.USE_R)
                elif self.reference_init_capture(x.referenced, c):
                    # [&r = x]: libclang shows its initialiser only on r, which stands for x as a local reference does
                    self.var_decl(x.referenced)
        elif k == K.RETURN_STMT:
            ret = self.frames[-1][1] if self.frames else self.USE_R
            self.walk_children(c, ret)
        elif k == K.CXX_FOR_RANGE_STMT:
            self.for_range(c)
        elif k == K.IF_STMT:
            self.if_stmt(c)
        elif k in (K.WHILE_STMT, K.SWITCH_STMT):
            ch = list(c.get_children())
            for i, x in enumerate(ch):
                self.walk(x, self.DISCARD if i == len(ch) - 1 else self.USE_R)
        elif k == K.DO_STMT:
            ch = list(c.get_children())
            for i, x in enumerate(ch):
                self.walk(x, self.DISCARD if i == 0 else self.USE_R)
        elif k == K.CASE_STMT:
            ch = list(c.get_children())
            for i, x in enumerate(ch):
                self.walk(x, self.USE_R if i == 0 else self.DISCARD)
        elif k in (K.CXX_UNARY_EXPR, K.CXX_TYPEID_EXPR, K.STATIC_ASSERT):
            pass  # sizeof, alignof, typeid: unevaluated; a static_assert is judged by the compiler, not in play
        elif k in (K.CSTYLE_CAST_EXPR, K.CXX_STATIC_CAST_EXPR, K.CXX_CONST_CAST_EXPR, K.CXX_REINTERPRET_CAST_EXPR,
                   K.CXX_FUNCTIONAL_CAST_EXPR, K.CXX_DYNAMIC_CAST_EXPR):
            t = c.type.get_canonical()
            if t.kind in (self.T.LVALUEREFERENCE, self.T.RVALUEREFERENCE):
                self.walk_children(c, ctx)
            elif t.kind == self.T.POINTER and ctx[0] in ("pbind", "pret", "addr", "cptr"):
                self.walk_children(c, ctx)
            else:
                self.walk_children(c, self.USE_R)
        elif k == K.COMPOUND_STMT or k.is_statement():
            self.walk_children(c, self.DISCARD)
        elif k.is_expression():
            self.walk_children(c, self.USE_R)
        else:
            self.walk_children(c, self.DISCARD)

    def member_expr(self, c, ctx):
        K = self.K
        ref = c.referenced
        ch = list(c.get_children())
        base = ch[0] if ch else None
        if ref is None:
            # A member a template leaves open: counted by its name for every member so named.
            name = c.spelling or self.last_identifier(c)
            if name:
                self.unresolved.add(name)
                self.use("N:" + name, self.bits(ctx) if ctx[0] == "use" else RW)
            for x in ch:
                self.walk(x, self.USE_RW)
            return
        if ref.kind == K.FIELD_DECL:
            if ctx[0] in ("addr", "pbind", "pret") and self.is_array(ref):
                # A member array decays to a pointer to its elements: what goes through it is done to the member.
                ctx = self.USE_RW if ctx[0] == "addr" else ("bind" if ctx[0] == "pbind" else "ret", ctx[1])
            key = self.field_key(ref)
            if key:
                self.reach("F:" + key, ctx)
            if base is not None:
                self.walk(base, self.base_ctx(base, ctx))
            return
        if ref.kind in (K.CXX_METHOD, K.CONVERSION_FUNCTION, K.FUNCTION_TEMPLATE):
            self.ref_function(ref)
        for x in ch:
            self.walk(x, self.USE_R)

    def is_array(self, c):
        return c.type.get_canonical().kind in (self.T.CONSTANTARRAY, self.T.INCOMPLETEARRAY)

    def last_identifier(self, c):
        name = None
        for tok in c.get_tokens():
            if tok.kind == self.ci.TokenKind.IDENTIFIER:
                name = tok.spelling
            elif tok.spelling in ("<",):
                break
        return name

    def base_ctx(self, base, ctx):
        """What a member access does to the object it is taken from."""
        s = self.strip(base)
        if s.kind == self.K.CALL_EXPR and s.spelling == "operator->":
            return ctx  # a smart pointer or optional: the call decides
        if base.type.get_canonical().kind == self.T.POINTER:
            return ("deref", ctx)
        if ctx[0] == "discard":
            return self.USE_R
        if ctx[0] in ("pbind", "pret", "addr", "cptr"):
            return self.USE_R  # a pointer member's value taken: the object is read
        return ctx  # a part of the object: reading it reads the object, writing it writes the object

    def decl_ref(self, c, ctx):
        K = self.K
        ref = c.referenced
        if ref is None:
            return
        if ref.kind in (K.VAR_DECL, K.PARM_DECL, K.UNEXPOSED_DECL):  # the last: a structured binding's name
            targets = self.alias.get(ref.hash)
            if targets is None:
                return
            kind = ctx[0]
            if kind == "deref":
                ctx = ctx[1]
                kind = ctx[0]
            if kind == "bind":
                self.alias.setdefault(ctx[1], set()).update(targets)
            elif kind == "ret":
                self.fn_alias.setdefault(ctx[1], set()).update(targets)
            else:
                b = self.bits(ctx) if kind not in ("addr", "pbind", "pret") else RW
                for t in targets:
                    self.use(t, b)
        elif ref.kind in (K.FUNCTION_DECL, K.CXX_METHOD, K.FUNCTION_TEMPLATE, K.CONVERSION_FUNCTION):
            self.ref_function(ref)

    def binary(self, c, ctx):
        ch = list(c.get_children())
        if len(ch) != 2:
            self.walk_children(c, self.USE_R)
            return
        op = self.operator_between(ch[0], ch[1])
        if op == "=":
            self.walk(ch[0], self.USE_W)
            self.walk(ch[1], self.USE_R)
        elif op == ",":
            self.walk(ch[0], self.DISCARD)
            self.walk(ch[1], ctx)
        elif op in ("+", "-") and c.type.get_canonical().kind == self.T.POINTER:
            # pointer arithmetic: the pointer (or array) side is used as the sum is
            for x in ch:
                t = self.strip(x).type.get_canonical().kind
                self.walk(x, ctx if t in (self.T.POINTER, self.T.CONSTANTARRAY, self.T.INCOMPLETEARRAY) else self.USE_R)
        elif op in (".*", "->*"):
            # obj.*pointer: the member is named where the pointer was taken (counted there as both)
            self.walk(ch[0], self.USE_R)
            self.walk(ch[1], self.USE_R)
        else:
            self.walk(ch[0], self.USE_R)
            self.walk(ch[1], self.USE_R)

    def operator_between(self, left, right):
        ci = self.ci
        try:
            extent = ci.SourceRange.from_locations(left.extent.end, right.extent.start)
            for tok in self.tu.get_tokens(extent=extent):
                s = tok.spelling
                if s in (")", "]", "}"):
                    continue
                return s
        except Exception:
            pass
        return None

    def unary(self, c, ctx):
        K = self.K
        ch = list(c.get_children())
        if not ch:
            return
        operand = ch[0]
        op = None
        try:
            extent = self.ci.SourceRange.from_locations(c.extent.start, operand.extent.start)
            toks = [t.spelling for t in self.tu.get_tokens(extent=extent)]
            if toks and toks[0] not in ("(",) and c.extent.start.offset != operand.extent.start.offset:
                op = toks[0]
            else:
                extent = self.ci.SourceRange.from_locations(operand.extent.end, c.extent.end)
                toks = [t.spelling for t in self.tu.get_tokens(extent=extent)]
                op = toks[-1] if toks else None
        except Exception:
            op = None
        if op in ("++", "--"):
            self.walk(operand, self.USE_RW)
        elif op == "&":
            s = self.strip(operand)
            if s.kind == K.DECL_REF_EXPR and s.referenced is not None and s.referenced.kind == K.FIELD_DECL:
                # &Class::member: whoever holds the pointer may read or write it, and which cannot be seen here
                key = self.field_key(s.referenced)
                if key:
                    self.use("F:" + key, RW)
                return
            kind = ctx[0]
            if kind == "pbind":
                self.walk(operand, ("bind", ctx[1]))
            elif kind == "pret":
                self.walk(operand, ("ret", ctx[1]))
            elif kind == "cptr":
                self.walk(operand, self.USE_R)  # passed or kept as a pointer to const
            else:
                self.walk(operand, self.USE_RW)  # the address is kept or passed on: read and written through it
        elif op == "*":
            self.walk(operand, ("deref", ctx))
        elif op == "__extension__":
            self.walk(operand, ctx)
        else:
            self.walk(operand, self.USE_R)

    def call(self, c, ctx):
        K = self.K
        ref = c.referenced
        ch = list(c.get_children())
        if ref is None or ref.kind not in (K.FUNCTION_DECL, K.CXX_METHOD, K.CONSTRUCTOR, K.CONVERSION_FUNCTION,
                                           K.FUNCTION_TEMPLATE, K.DESTRUCTOR):
            # A call a template leaves open, or through a function object: its arguments may be read or written.
            for x in ch:
                self.walk(x, self.USE_RW)
            return
        usr = self.ref_function(ref)
        args = list(c.get_arguments())
        arg_hashes = {a.hash: i for i, a in enumerate(args)}
        params = [p for p in ref.get_children() if p.kind == K.PARM_DECL]
        is_member = ref.kind in (K.CXX_METHOD, K.CONVERSION_FUNCTION, K.DESTRUCTOR) and not ref.is_static_method()
        callee = ch[0] if ch else None
        member_call = is_member and callee is not None and callee.kind == K.MEMBER_REF_EXPR and \
            callee.hash not in arg_hashes
        operator_call = is_member and not member_call and ref.spelling.startswith("operator") and len(args) >= 1
        object_ctx = self.object_ctx(ref, ctx) if is_member else None
        # The function's result: a reference or pointer a module function hands out.
        result = ref.result_type.get_canonical() if ref.kind != K.CONSTRUCTOR else None
        if usr is not None and result is not None and result.kind in (self.T.LVALUEREFERENCE,
                                                                      self.T.RVALUEREFERENCE, self.T.POINTER):
            kind = ctx[0]
            if kind == "bind" or (kind == "pbind" and result.kind == self.T.POINTER):
                self.alias.setdefault(ctx[1], set()).add("X:" + usr)
            elif kind == "ret" or (kind == "pret" and result.kind == self.T.POINTER):
                self.fn_alias.setdefault(ctx[1], set()).add("X:" + usr)
            elif kind == "deref" and result.kind == self.T.POINTER:
                self.use("X:" + usr, self.bits(ctx[1]) if ctx[1][0] == "use" else R)
            elif kind == "use":
                self.use("X:" + usr, ctx[1])
            elif kind == "discard":
                pass
            else:
                self.use("X:" + usr, R)
        for x in ch:
            i = arg_hashes.get(x.hash)
            if i is None:
                if member_call and x.hash == callee.hash:
                    for b in x.get_children():
                        self.walk(b, self.base_ctx(b, object_ctx))
                else:
                    self.walk(x, self.USE_R)
                continue
            if operator_call:
                if i == 0:
                    if x.type.get_canonical().kind == self.T.POINTER:
                        self.walk(x, ("deref", object_ctx))
                    else:
                        self.walk(x, object_ctx)
                    continue
                i -= 1
            p = params[i] if i < len(params) else None
            self.walk(x, self.type_ctx(p.type, None) if p is not None else self.USE_R)

    def object_ctx(self, method, ctx):
        """What calling a method does to the object it is called on."""
        name = method.spelling
        if name == "operator=":
            return self.USE_W
        if name in COMPOUND_OPERATORS:
            return self.USE_RW
        if method.is_const_method():
            return self.USE_R
        if not self.is_std(method):
            return self.USE_RW  # an object of ours or the engine's, used through its own methods
        if name in NON_MUTATING:
            result = method.result_type.get_canonical()
            if result.kind in (self.T.LVALUEREFERENCE, self.T.RVALUEREFERENCE, self.T.POINTER):
                if ctx[0] == "discard":
                    return self.USE_R
                if ctx[0] in ("pbind", "pret") and result.kind != self.T.POINTER:
                    return self.USE_R
                return ctx
            return self.USE_R
        if ctx[0] == "discard":
            return self.USE_W  # push_back, clear, insert: the container changes, nothing is read
        return self.USE_RW

    def init_list(self, c, hint=None):
        K = self.K
        t = c.type.get_canonical()
        decl = t.get_declaration()
        if decl is None or decl.kind not in (K.STRUCT_DECL, K.CLASS_DECL, K.UNION_DECL):
            decl = hint  # in a template the list has no type yet: the type it makes says which members
        fields = []
        bases = 0
        if decl is not None and decl.kind in (K.STRUCT_DECL, K.CLASS_DECL, K.UNION_DECL) and self.in_module(decl):
            for x in decl.get_children():
                if x.kind == K.FIELD_DECL:
                    fields.append(x)
                elif x.kind == K.CXX_BASE_SPECIFIER:
                    bases += 1
        for i, x in enumerate(c.get_children()):
            first = next(iter(x.get_children()), None) if x.kind == K.UNEXPOSED_EXPR else None
            if first is not None and first.kind == K.MEMBER_REF:
                self.walk(x, self.USE_R)  # .member = value: the designator writes it
                continue
            j = i - bases
            if fields and 0 <= j < len(fields):
                key = self.field_key(fields[j])
                if key:
                    self.use("F:" + key, W)
            self.walk(x, self.USE_R)

    def var_decl(self, c):
        K = self.K
        ctx = self.type_ctx(c.type, c.hash)
        for x in c.get_children():
            if x.kind in (K.TYPE_REF, K.TEMPLATE_REF, K.NAMESPACE_REF):
                continue
            if x.kind == K.INIT_LIST_EXPR:
                self.init_list(x, c.type.get_declaration())
            else:
                self.walk(x, ctx)

    def reference_init_capture(self, v, lam):
        if v is None or v.kind != self.K.VAR_DECL or v.location.file is None or lam.location.file is None:
            return False
        if v.type.get_canonical().kind not in (self.T.LVALUEREFERENCE, self.T.RVALUEREFERENCE):
            return False
        return v.location.file.name == lam.location.file.name and \
            lam.extent.start.offset <= v.extent.start.offset and v.extent.end.offset <= lam.extent.end.offset

    def is_offsetof(self, c):
        ch = list(c.get_children())
        return len(ch) >= 2 and ch[0].kind == self.K.TYPE_REF and ch[1].kind == self.K.MEMBER_REF

    def decomposition(self, c, range_expr=None):
        """auto [a, b] = s: each name stands for the member of s in its place; bound by non-const reference,
        for s itself as well. In a range for, range_expr is what the loop goes through."""
        K = self.K
        ch = list(c.get_children())
        names = [x for x in ch if x.kind == K.UNEXPOSED_DECL]
        t = c.type.get_canonical()
        by_reference = False
        if t.kind in (self.T.LVALUEREFERENCE, self.T.RVALUEREFERENCE):
            t = t.get_pointee()
            by_reference = not t.is_const_qualified()
        init = range_expr if range_expr is not None else next((x for x in ch if x.kind != K.UNEXPOSED_DECL), None)
        if init is not None:
            self.walk(init, ("bind", c.hash) if by_reference else self.USE_R)
        whole = self.alias.get(c.hash, set())
        fields = self.fields_of(t.get_declaration())
        for i, name in enumerate(names):
            targets = set(whole)
            if i < len(fields):
                key = self.field_key(fields[i])
                if key:
                    targets.add("F:" + key)
            if targets:
                self.alias[name.hash] = targets

    def fields_of(self, decl, depth=0):
        """The members a structured binding names, in order: the class's own, or its one base's that has them."""
        K = self.K
        if decl is None or decl.kind not in (K.STRUCT_DECL, K.CLASS_DECL) or not self.in_module(decl) or depth > 8:
            return []
        own = [x for x in decl.get_children() if x.kind == K.FIELD_DECL]
        if own:
            return own
        for x in decl.get_children():
            if x.kind == K.CXX_BASE_SPECIFIER:
                inherited = self.fields_of(x.type.get_canonical().get_declaration(), depth + 1)
                if inherited:
                    return inherited
        return []

    def for_range(self, c):
        K = self.K
        ch = list(c.get_children())
        var = ch[0] if ch and ch[0].kind in (K.VAR_DECL, K.UNEXPOSED_DECL) else None
        rest = ch[1:] if var is not None else ch
        if not rest:
            return
        range_expr, body = rest[0], rest[1:]
        if var is not None and var.kind == K.UNEXPOSED_DECL:
            self.decomposition(var, range_expr)
        elif var is not None:
            t = var.type.get_canonical()
            if t.kind in (self.T.LVALUEREFERENCE, self.T.RVALUEREFERENCE) and \
                    not t.get_pointee().is_const_qualified():
                self.walk(range_expr, ("bind", var.hash))
            else:
                self.walk(range_expr, self.USE_R)
        else:
            self.walk(range_expr, self.USE_R)
        # A range of our own class is walked through its begin and end.
        decl = range_expr.type.get_canonical().get_declaration()
        if decl is not None and self.in_module(decl):
            for m in decl.get_children():
                if m.kind in (K.CXX_METHOD, K.FUNCTION_TEMPLATE) and m.spelling in ("begin", "end"):
                    self.refs.add(self.fn_key(m))
        for x in body:
            self.walk(x, self.DISCARD)

    def if_stmt(self, c):
        ch = list(c.get_children())
        if not ch:
            return
        statements = 1
        if len(ch) >= 3:
            try:
                extent = self.ci.SourceRange.from_locations(ch[-2].extent.end, ch[-1].extent.start)
                if any(t.spelling == "else" for t in self.tu.get_tokens(extent=extent)):
                    statements = 2
            except Exception:
                pass
        for i, x in enumerate(ch):
            self.walk(x, self.DISCARD if i >= len(ch) - statements else self.USE_R)

    def function(self, c):
        K = self.K
        children = list(c.get_children())
        body = next((x for x in children if x.kind == K.COMPOUND_STMT), None)
        usr = self.fn_key(c)
        ret = self.USE_R
        if c.kind != K.CONSTRUCTOR and c.kind != K.DESTRUCTOR:
            t = c.result_type.get_canonical()
            if t.kind in (self.T.LVALUEREFERENCE, self.T.RVALUEREFERENCE) and not t.get_pointee().is_const_qualified():
                ret = ("ret", usr)
            elif t.kind == self.T.POINTER and not t.get_pointee().is_const_qualified():
                ret = ("pret", usr)
        # A method whose body is one statement (a getter, a setter) counts only where the module calls it: one
        # that only a test calls leaves its member one-sided in the game.
        via = None
        if body is not None and c.kind == K.CXX_METHOD and not c.is_virtual_method() and \
                not c.spelling.startswith("operator"):
            statements = list(body.get_children())
            if len(statements) == 1:
                via = usr
                self.fn_names[usr] = c.spelling
        outer_via = self.frames[-1][2] if self.frames else None
        self.frames.append((usr, ret, via or outer_via))
        params = set()
        member = None
        for x in children:
            if x.kind == K.PARM_DECL:
                params.add(x.hash)
                self.walk_children(x, self.USE_R)  # default arguments
            elif x.kind == K.MEMBER_REF and c.kind == K.CONSTRUCTOR:
                member = x
            elif x.kind == K.TYPE_REF and c.kind == K.CONSTRUCTOR:
                member = None
            elif x.kind == K.COMPOUND_STMT:
                self.walk(x, self.DISCARD)
            elif x.kind in (K.TYPE_REF, K.TEMPLATE_REF, K.NAMESPACE_REF, K.TEMPLATE_TYPE_PARAMETER,
                            K.TEMPLATE_NON_TYPE_PARAMETER, K.TEMPLATE_TEMPLATE_PARAMETER):
                continue
            else:
                if member is not None and member.referenced is not None and \
                        member.referenced.kind == K.FIELD_DECL and self.names_parameter(x, params):
                    # A mem-initialiser from the constructor's arguments: the creator's value, a write. One from
                    # constants alone is a default, as an in-class initialiser is.
                    key = self.field_key(member.referenced)
                    if key:
                        self.use("F:" + key, W)
                self.walk(x, self.USE_R)
        self.frames.pop()

    def names_parameter(self, c, params):
        for x in c.walk_preorder():
            if x.kind == self.K.DECL_REF_EXPR and x.referenced is not None and x.referenced.hash in params:
                return True
        return False


def errors_of(ci, tu, source):
    return ["%s:%d: %s" % (d.location.file.name if d.location.file else source, d.location.line, d.spelling)
            for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]


def parse_one(job):
    source, args, source_root, defines, prelude = job
    ci, index = _clang()
    started = time.time()
    tu = None
    if prelude:
        # A source the prelude does not suit (it would clash with a header the source lacks) is parsed alone.
        try:
            tu = index.parse(source, args=args + ["-include-pch", prelude])
            if errors_of(ci, tu, source):
                tu = None
        except ci.TranslationUnitLoadError:
            tu = None
    used_prelude = tu is not None
    if tu is None:
        try:
            tu = index.parse(source, args=args)
        except ci.TranslationUnitLoadError as e:
            return {"source": source, "error": "libclang could not parse it: %s" % e}
    errors = errors_of(ci, tu, source)
    if errors:
        return {"source": source, "error": errors[0] + (" (and %d more)" % (len(errors) - 1) if len(errors) > 1 else "")}
    walker = Walker(ci, tu, source_root, defines)
    walker.walk_tu()
    return {
        "source": source,
        "fields": walker.fields,
        "uses": [(t, v, b) for (t, v), b in walker.uses.items()],
        "fn_alias": {k: sorted(v) for k, v in walker.fn_alias.items()},
        "fn_names": walker.fn_names,
        "refs": sorted(walker.refs),
        "unresolved": sorted(walker.unresolved),
        "seconds": time.time() - started,
        "prelude": used_prelude,
    }


# ---------------------------------------------------------------------------------------------------------------
# The compile database

KEEP_WITH_VALUE = {"-I", "-isystem", "-iquote", "-include", "-D", "-U", "-idirafter"}


def clang_arguments(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    directory = entry.get("directory", ".")
    kept = []
    i = 1
    while i < len(words):
        w = words[i]
        if w in KEEP_WITH_VALUE and i + 1 < len(words):
            value = words[i + 1]
            if w in ("-I", "-isystem", "-iquote", "-idirafter", "-include") and not os.path.isabs(value):
                value = os.path.join(directory, value)
            kept += [w, value]
            i += 2
            continue
        if w.startswith(("-D", "-U", "-std=")):
            kept.append(w)
        elif w.startswith("-I") and len(w) > 2:
            p = w[2:]
            kept.append("-I" + (p if os.path.isabs(p) else os.path.join(directory, p)))
        i += 1
    # The build's warning flags are the compiler's business: here only the code's meaning matters.
    return kept + ["-x", "c++"] + QUIET


QUIET = ["-w", "-Wno-everything"]


OFF_OPTION = re.compile(r"^-D(ZH_[A-Z0-9_]+)=0$")


def jobs_from(database, source_root):
    with open(database) as f:
        entries = json.load(f)
    root = os.path.realpath(source_root).rstrip("/") + "/"
    jobs = []
    seen = set()
    for e in entries:
        directory = e.get("directory", ".")
        source = os.path.realpath(os.path.join(directory, e["file"]))
        if not source.startswith(root) or not source.endswith((".cpp", ".cc", ".cxx")) or source in seen:
            continue
        seen.add(source)
        args = clang_arguments(e)
        jobs.append((source, args, root, "", None))
        # Code under a build option the build turns off is parsed once more with the option on.
        off = [a for a in args if OFF_OPTION.match(a)]
        if off:
            on = [a[:-1] + "1" if a in off else a for a in args]
            jobs.append((source, on, root, " ".join(sorted(off)), None))
    return jobs


# ---------------------------------------------------------------------------------------------------------------
# A prelude: the headers from outside the tree, parsed once for all the sources that share a command line. They
# are more than half of each source's parse, and the walk never looks into them.

STANDARD_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*<([a-z_]+)>', re.M)
QUOTED_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
PRELUDE_FROM = 3  # sources sharing a command line; for fewer, the prelude saves little


def include_folders(args):
    return [args[i + 1] for i, a in enumerate(args[:-1]) if a in ("-I", "-isystem", "-iquote", "-idirafter")] + \
        [a[2:] for a in args if a.startswith("-I") and len(a) > 2]


def prelude_text(source_root, args):
    """The standard headers the tree includes, then the headers outside the tree it includes by name."""
    root = os.path.realpath(source_root).rstrip("/") + "/"
    standard, outside = set(), set()
    folders = include_folders(args)
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith((".h", ".hpp", ".cpp", ".cc", ".cxx")):
                continue
            with open(os.path.join(folder, name), errors="replace") as f:
                text = f.read()
            standard.update(STANDARD_INCLUDE.findall(text))
            for header in QUOTED_INCLUDE.findall(text):
                for base in [folder] + folders:
                    found = os.path.realpath(os.path.join(base, header))
                    if os.path.isfile(found):
                        if not found.startswith(root):
                            outside.add(header)
                        break
    return "".join("#include <%s>\n" % h for h in sorted(standard)) + \
        "".join('#include "%s"\n' % h for h in sorted(outside))


def make_prelude(job):
    """Parses the prelude with one command line and saves it; None where it does not parse alone or reaches
    into the tree (then each source is parsed whole)."""
    text, args, source_root, path = job
    ci, index = _clang()
    header = path[:-len(".pch")] + ".h"
    with open(header, "w") as f:
        f.write(text)
    try:
        tu = index.parse(header, args=args[:-len(QUIET) - 2] + ["-x", "c++-header"] + QUIET)
    except ci.TranslationUnitLoadError:
        return None
    root = os.path.realpath(source_root).rstrip("/") + "/"
    if errors_of(ci, tu, header) or any(os.path.realpath(i.include.name).startswith(root) for i in tu.get_includes()):
        return None
    try:
        tu.save(path)
    except ci.TranslationUnitSaveError:
        return None
    return path


def with_preludes(jobs, source_root, folder, pool):
    """The jobs, each with the prelude of its command line where enough sources share one."""
    groups = {}
    for job in jobs:
        groups.setdefault(tuple(job[1]), []).append(job)
    shared = [args for args, group in groups.items() if len(group) >= PRELUDE_FROM]
    if not shared:
        return jobs
    text = prelude_text(source_root, list(shared[0]))
    made = pool.map(make_prelude, [(text, list(args), source_root, os.path.join(folder, "prelude%d.pch" % i))
                                   for i, args in enumerate(shared)])
    preludes = dict(zip(shared, made))
    return [j[:4] + (preludes.get(tuple(j[1])),) for j in jobs]


# ---------------------------------------------------------------------------------------------------------------
# Putting the sources together

def judge(results):
    fields = {}
    uses = {}
    fn_alias = {}
    fn_names = {}
    refs = set()
    unresolved = set()
    for r in results:
        fields.update({k: v for k, v in r["fields"].items() if k not in fields})
        for t, v, b in r["uses"]:
            uses[(t, v)] = uses.get((t, v), 0) | b
        for k, v in r["fn_alias"].items():
            fn_alias.setdefault(k, set()).update(v)
        fn_names.update(r["fn_names"])
        refs.update(r["refs"])
        unresolved.update(r["unresolved"])

    def counts(via):
        return via is None or via in refs or fn_names.get(via) in unresolved

    field_bits = {}
    fn_bits = {}
    name_bits = {}
    for (t, via), b in uses.items():
        if not counts(via):
            continue
        kind, _, what = t.partition(":")
        if kind == "F":
            field_bits[what] = field_bits.get(what, 0) | b
        elif kind == "X":
            fn_bits[what] = fn_bits.get(what, 0) | b
        elif kind == "N":
            name_bits[what] = name_bits.get(what, 0) | b
    # A reference a function hands out: what its callers do with it is done to the members it names.
    for fn, b in fn_bits.items():
        seen = set()
        todo = [fn]
        while todo:
            f = todo.pop()
            if f in seen:
                continue
            seen.add(f)
            for t in fn_alias.get(f, ()):
                kind, _, what = t.partition(":")
                if kind == "F":
                    field_bits[what] = field_bits.get(what, 0) | b
                elif kind == "X":
                    todo.append(what)
    one_sided = {}
    by_name = {}
    for key, (name, path, line) in fields.items():
        own = field_bits.get(key, 0)
        b = own | name_bits.get(name.rsplit("::", 1)[-1], 0)
        if b == RW:
            if own != RW:
                by_name[name] = (path, line)
            continue
        kind = "written-only" if b == W else "read-only" if b == R else "unused"
        one_sided[name] = (kind, path, line)
    return fields, one_sided, by_name


def area_of(path):
    return path.split("/", 1)[0] if "/" in path else "(top)"


def read_lists(folder):
    """name -> (reason, file, line number); and the refusals of malformed lines."""
    listed = {}
    problems = []
    if not os.path.isdir(folder):
        return listed, problems
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".txt"):
            continue
        path = os.path.join(folder, entry)
        with open(path) as f:
            for number, line in enumerate(f, 1):
                text = line.rstrip("\n")
                if not text.strip() or text.lstrip().startswith("#"):
                    continue
                parts = text.split(None, 1)
                name = parts[0]
                reason = parts[1].strip() if len(parts) > 1 else ""
                where = "%s:%d" % (os.path.relpath(path), number)
                if not reason:
                    problems.append("%s: %s has no reason" % (where, name))
                if name in listed:
                    problems.append("%s: %s is listed twice (also %s)" % (where, name, listed[name][1]))
                    continue
                listed[name] = (reason, where, entry[:-4])
    return listed, problems


def write_lists(folder, one_sided, listed):
    os.makedirs(folder, exist_ok=True)
    by_area = {}
    for name, (kind, path, line) in one_sided.items():
        reason = listed[name][0] if name in listed and listed[name][0] else PLACEHOLDER
        by_area.setdefault(area_of(path), []).append((name, reason))
    for entry in os.listdir(folder):
        if entry.endswith(".txt") and entry[:-4] not in by_area:
            os.remove(os.path.join(folder, entry))
    for area, lines in by_area.items():
        width = max(len(n) for n, _ in lines) + 2
        with open(os.path.join(folder, area + ".txt"), "w") as f:
            f.write("# One-sided members of module/%s/ allowed to stay so: the member, then why, in our own words.\n"
                    "# tools/member_check/member_check.py fails on a one-sided member missing here and on a line whose\n"
                    "# member has both sides or is gone (docs/tools.md).\n" % area)
            for name, reason in sorted(lines):
                f.write("%s%s\n" % (name.ljust(width), reason))


def main():
    args = parse_arguments()
    started = time.time()
    build = args.build
    if build is None:
        build = os.path.join(ROOT, "build", "release")
        if not os.path.exists(os.path.join(build, "compile_commands.json")):
            import subprocess
            done = subprocess.run(["cmake", "-S", ROOT, "--preset", "release"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True)
            if done.returncode != 0:
                print("member_check.py: the build folder %s could not be configured" % build, file=sys.stderr)
                return 1
    database = os.path.join(build, "compile_commands.json")
    if not os.path.exists(database):
        print("member_check.py: %s is missing (configure the build with CMAKE_EXPORT_COMPILE_COMMANDS)" % database,
              file=sys.stderr)
        return 1
    jobs = jobs_from(database, args.source)
    if not jobs:
        print("member_check.py: %s holds no source of %s" % (database, args.source), file=sys.stderr)
        return 1
    workers = args.jobs or os.cpu_count() or 1
    try:
        _clang()
    except Exception as e:  # no bindings, no library
        print("member_check.py: libclang cannot be loaded (%s); tools/setup.sh installs it" % e, file=sys.stderr)
        return 1
    # The longest sources first, so no worker is left with one at the end.
    jobs.sort(key=lambda j: -os.path.getsize(j[0]))
    results = []
    with tempfile.TemporaryDirectory() as folder, ProcessPoolExecutor(max_workers=workers) as pool:
        if not args.no_prelude:
            jobs = with_preludes(jobs, args.source, folder, pool)
        for r in pool.map(parse_one, jobs, chunksize=1):
            if "error" in r:
                print("member_check.py: %s: %s" % (os.path.relpath(r["source"]), r["error"]), file=sys.stderr)
                pool.shutdown(cancel_futures=True)
                return 1
            results.append(r)
    fields, one_sided, by_name = judge(results)
    listed, problems = read_lists(args.lists)

    kinds = {}
    for name, (kind, path, line) in one_sided.items():
        kinds[kind] = kinds.get(kind, 0) + 1
    if args.report:
        with open(args.report, "w") as f:
            for name, (kind, path, line) in sorted(one_sided.items()):
                f.write("%s  %s  %s:%d\n" % (name, kind, path, line))
            for name, (path, line) in sorted(by_name.items()):
                f.write("%s  both-by-name  %s:%d\n" % (name, path, line))
    if args.write:
        write_lists(args.lists, one_sided, listed)
        listed, problems = read_lists(args.lists)

    failures = list(problems)
    for name, (kind, path, line) in sorted(one_sided.items()):
        entry = listed.get(name)
        if entry is None:
            failures.append("%s:%d: %s is %s and not on %s" % (
                os.path.relpath(os.path.join(args.source, path)), line, name, kind,
                os.path.relpath(os.path.join(args.lists, area_of(path) + ".txt"))))
        elif entry[2] != area_of(path):
            failures.append("%s: %s belongs on %s.txt" % (entry[1], name, area_of(path)))
        elif args.strict and entry[0] == PLACEHOLDER:
            failures.append("%s: %s (%s) still has the placeholder reason" % (entry[1], name, kind))
    declared = {v[0] for v in fields.values()}
    for name, (reason, where, area) in sorted(listed.items()):
        if name in one_sided:
            continue
        failures.append("%s: %s %s" % (where, name, "has both sides now: its line goes" if name in declared
                                       else "is no member any more: its line goes"))
    placeholders = sum(1 for n, e in listed.items() if n in one_sided and e[0] == PLACEHOLDER)
    areas = {}
    for name, (kind, path, line) in one_sided.items():
        areas.setdefault(area_of(path), {}).setdefault(kind, 0)
        areas[area_of(path)][kind] += 1
    print("member_check: %d members declared, %d written-only, %d read-only, %d unused; %d listed, %d with the "
          "placeholder; %d sources parsed in %.0f s (%d after a prelude)" % (
              len(fields), kinds.get("written-only", 0), kinds.get("read-only", 0), kinds.get("unused", 0),
              len(listed), placeholders, len(jobs), time.time() - started, sum(1 for r in results if r["prelude"])))
    if by_name:
        print("member_check: %d member%s two-sided only through a use a template leaves open, counted by name "
              "(--report lists them)" % (len(by_name), "" if len(by_name) == 1 else "s"))
    for area in sorted(areas):
        a = areas[area]
        print("member_check:   %-9s %3d written-only, %3d read-only, %3d unused" % (
            area, a.get("written-only", 0), a.get("read-only", 0), a.get("unused", 0)))
    for line in failures:
        print(line, file=sys.stderr)
    if failures:
        print("member_check.py: %d line%s to mend (docs/tools.md says how)" % (
            len(failures), "" if len(failures) == 1 else "s"), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.setrecursionlimit(20000)
    sys.exit(main())
