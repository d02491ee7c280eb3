#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A class's statements against a real learning record store: Learning Locker's xAPI service
(npm xapi-statements, installed once into the cache), started here on a free local port with
its memory repositories, and its keys' scopes enforced: it asks an endpoint of ours for each
key's client (AUTH_REPO=fetch), which gives a pupil's computer's key statements/write alone
and the teacher's all/read. Between the program and the store stands a small HTTP relay of
ours that passes every request on as it came, and brings the faults of a school's network at
the moments a row names: no store at all (nothing listening), connections dropped, 500, 429
with Retry-After (2, and 0), 401, an answer after 10 s, a redirect to https, a portal's page
with 200, 404 for every POST, a proxy's 407, 413 for more than 10 statements, an answer
announced and streamed past its limit, a store that cannot be written after the first batch,
and a page whose "more" leads to another port or back to itself. The store keeps running
behind it, so that what it holds at the end is everything that reached it: each row ends with
the network working and the program started again, then counts the learner's statements
there by id with the teacher's key, and every statement of the learner's outbox must be there
exactly once.

  check_lrs.py native TEST WORK        every fault row, a class of five at once, a statement the
                                       store refuses, and the form of what is sent
  check_lrs.py wine TEST WORK WINE     a round sent by TEST.exe under WINE
  check_lrs.py bench BENCH WORK        runs class_bench with the store (not a test)
TEST is ClassSendTest; needs node and npm.
"""
import base64
import http.client
import http.server
import json
import os
import pathlib
import signal
import socket
import ssl
import socketserver
import sqlite3
import subprocess
import sys
import threading
import time
import urllib.parse
import urllib.request

VERSION = "5.0.1"
# A pupil's computer's key, which may only write, and the teacher's, which may only read.
PUPIL = "trevika:s3cret"
TEACHER = "teacher:t3acher"
SCOPES = {PUPIL: ["statements/write"], TEACHER: ["all/read"]}


def headers(key):
    return {"X-Experience-API-Version": "1.0.3",
            "Authorization": "Basic " + base64.b64encode(key.encode()).decode()}
# A round of the built-in table: 60 answers and the round's completion.
ROUND = 61


def fail(message):
    print("check_lrs: " + message, file=sys.stderr)
    sys.exit(1)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def install():
    cache = pathlib.Path(os.environ.get("TREVIKA_CACHE",
                                        pathlib.Path.home() / ".cache/trevika")) / "npm"
    prefix = cache / f"xapi-statements-{VERSION}"
    server = prefix / "node_modules/xapi-statements/dist/server.js"
    if not server.exists():
        prefix.mkdir(parents=True, exist_ok=True)
        # Its install scripts build nothing that the memory repositories need.
        subprocess.run(["npm", "install", "--prefix", str(prefix), "--no-audit", "--no-fund",
                        "--no-save", "--ignore-scripts", "--loglevel=error",
                        f"xapi-statements@{VERSION}"], check=True, stdout=subprocess.DEVNULL)
    return server


def serve(handler):
    """A threaded HTTP server of ours on a free port, in the background."""
    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        allow_reuse_address = True
        daemon_threads = True
    server = Server(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Clients(http.server.BaseHTTPRequestHandler):
    """What the store asks of each key: its client, with its scopes; 404 for one unknown."""

    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            key = base64.b64decode(self.headers.get("Authorization", "").split(" ", 1)[1]).decode()
        except (IndexError, ValueError):
            key = ""
        if key not in SCOPES:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body = json.dumps({
            "_id": "58fe13e34effd3c26a7fc4b7", "title": key.split(":")[0],
            "authority": {"objectType": "Agent", "mbox": f"mailto:{key.split(':')[0]}@school.bg"},
            "isTrusted": True, "lrs_id": "58fe13e34effd3c26a7fc4b7",
            "organisation": "58fe13e34effd3c26a7fc4b6", "scopes": SCOPES[key]}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Store:
    """The LRS, a process of its own, on a free port, asking our endpoint for its keys."""

    def __init__(self, server, log):
        self.port = free_port()
        self.clients = serve(Clients)
        env = dict(os.environ, MODELS_REPO="memory", AUTH_REPO="fetch", EVENTS_REPO="test",
                   STORAGE_REPO="memory", EXPRESS_PORT=str(self.port),
                   LL_CLIENT_INFO_ENDPOINT=f"http://127.0.0.1:{self.clients.server_port}/")
        self.process = subprocess.Popen(["node", str(server)], env=env, stdout=log,
                                        stderr=subprocess.STDOUT, cwd=server.parent)
        for _ in range(300):
            try:
                self.get("/xAPI/about")
                break
            except OSError:
                time.sleep(0.1)
        else:
            fail("the learning record store did not start")
        # The scopes hold: a pupil's key reads nothing, the teacher's writes nothing, and a key
        # the school never gave is unknown.
        for key, method, expected in ((PUPIL, "GET", 403), (TEACHER, "POST", 403),
                                      ("nobody:x", "GET", 401)):
            status = self.status(key, method)
            if status != expected:
                fail(f"the store answered {method} with {key.split(':')[0]}'s key {status}, "
                     f"not {expected}")

    def status(self, key, method):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request(method, "/xAPI/statements", body="[]" if method == "POST" else None,
                           headers=dict(headers(key), **{"Content-Type": "application/json"}))
        status = connection.getresponse().status
        connection.close()
        return status

    def get(self, path):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}",
                                         headers=headers(TEACHER))
        with urllib.request.urlopen(request, timeout=30) as reply:
            return json.load(reply)

    def statements(self, learner):
        """Every statement of the learner's account, following "more"."""
        agent = json.dumps({"account": {"homePage": "https://school.example.bg/",
                                        "name": learner}}, ensure_ascii=False)
        return self.pages({"agent": agent}, 500)

    def pages(self, query, limit):
        """The statements that the query's pages of LIMIT hold, following "more" as the class
        view does. The store orders a page by the time it stored each statement, but continues
        after the last one's id, a version 1 UUID compared as text, which does not follow time
        across a wrap of its low 32 bits (every 7 minutes): pages may then leave statements
        out or hold some twice, and the view, which reads them as any client would, can show
        no more."""
        path = "/xAPI/statements?" + urllib.parse.urlencode({**query, "limit": limit})
        found = []
        while path:
            page = self.get(path)
            found += page["statements"]
            path = page.get("more", "")
        return found

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.clients.shutdown()


class Listener:
    """Counts the connections made to a port where nothing may go."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(8)
        self.port = self.socket.getsockname()[1]
        self.connections = 0
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.connections += 1
            connection.close()


class Relay:
    """Passes each request on to the store, or brings the fault it is set to."""

    def __init__(self, store_port, tls=None):
        self.port = free_port()
        self.store_port = store_port
        self.fault = None
        self.server = None
        self.requests = 0
        self.posts = 0
        # (certificate, key) to answer over HTTPS with.
        self.tls = tls
        # The learner's store, for the fault that makes it read-only after the first batch.
        self.store_file = None
        # Where a page's "more" leads elsewhere.
        self.elsewhere = None

    def up(self):
        relay = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def answer(self, status, headers=(), body=None, kind="application/json"):
                body = json.dumps({"message": "relay fault"}).encode() if body is None else body
                self.send_response(status)
                for name, value in headers:
                    self.send_header(name, value)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def relay(self):
                relay.requests += 1
                post = self.command == "POST"
                relay.posts += 1 if post else 0
                length = int(self.headers.get("Content-Length", 0))
                body = self.rfile.read(length) if length else None
                fault = relay.fault
                if fault == "close":
                    self.close_connection = True
                    self.connection.shutdown(socket.SHUT_RDWR)
                    return
                if fault == "500":
                    return self.answer(500)
                if fault == "429":
                    return self.answer(429, [("Retry-After", "2")])
                if fault == "retry0":
                    return self.answer(429, [("Retry-After", "0")])
                if fault == "401":
                    return self.answer(401)
                if fault == "moved" and post:
                    return self.answer(301, [("Location",
                                              f"https://127.0.0.1:{relay.port}{self.path}")])
                if fault == "portal" and post:
                    return self.answer(200, body=b"<html><body>Wi-Fi</body></html>",
                                       kind="text/html")
                if fault == "notfound" and post:
                    return self.answer(404)
                if fault == "proxy":
                    return self.answer(407, [("Proxy-Authenticate", 'Basic realm="school"')])
                if fault == "toolarge" and post and len(json.loads(body)) > 10:
                    return self.answer(413)
                if fault == "slow":
                    time.sleep(10)
                status, reply_headers, data = self.forward(body)
                if fault == "streamed" and post:
                    # Announced long, and longer than any answer of ids may be: never read whole.
                    self.send_response(status)
                    self.send_header("Content-Type", "application/json")
                    self.send_header("Content-Length", str(64 << 20))
                    self.end_headers()
                    try:
                        for _ in range(64):
                            self.wfile.write(b" " * (64 << 10))
                    except OSError:
                        pass
                    self.close_connection = True
                    return
                if fault == "readonly" and post and relay.posts == 1:
                    with sqlite3.connect(relay.store_file, timeout=30) as db:
                        db.execute("CREATE TRIGGER no_marks BEFORE UPDATE ON outbox "
                                   "BEGIN SELECT RAISE(ABORT, 'read-only'); END")
                if fault in ("more-elsewhere", "more-itself") and not post and status == 200:
                    page = json.loads(data)
                    page["more"] = (f"http://127.0.0.1:{relay.elsewhere}/xAPI/statements?p=2"
                                    if fault == "more-elsewhere" else self.path)
                    data = json.dumps(page).encode()
                self.send_response(status)
                for name, value in reply_headers:
                    if name.lower() not in ("transfer-encoding", "connection", "content-length"):
                        self.send_header(name, value)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def forward(self, body):
                store = http.client.HTTPConnection("127.0.0.1", relay.store_port, timeout=60)
                headers = {k: v for k, v in self.headers.items() if k.lower() != "host"}
                store.request(self.command, self.path, body=body, headers=headers)
                reply = store.getresponse()
                data = reply.read()
                store.close()
                return reply.status, reply.getheaders(), data

            do_GET = relay
            do_POST = relay
            do_PUT = relay

        class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
            allow_reuse_address = True
            daemon_threads = True

        self.server = Server(("127.0.0.1", self.port), Handler)
        if self.tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*self.tls)
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def down(self):
        """Nothing listens: the store is gone, as a stopped one is."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def endpoint(self):
        scheme = "https" if self.tls else "http"
        return f"{scheme}://127.0.0.1:{self.port}/xAPI/"


def learner_env(work, learner, endpoint, **extra):
    folder = work / learner
    folder.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, TREVIKA_LRS=endpoint, TREVIKA_CLASS_STORE=str(folder / "p.sqlite"),
               TREVIKA_CLASS_LEARNER=learner, TREVIKA_CLASS_TEACHER=TEACHER,
               QT_QPA_PLATFORM="offscreen", **{k: str(v) for k, v in extra.items()})
    return env


def start(test, function, env, wine=None):
    command = ([wine] if wine else []) + [str(test), function]
    if wine:
        env = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
    return subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)


def finish(process, what, timeout=240):
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        output, _ = process.communicate()
        fail(f"{what}: still running after {timeout} s\n{output}")
    if process.returncode != 0:
        fail(f"{what}: failed ({process.returncode})\n{output}")
    return output


def outbox(env):
    with sqlite3.connect(env["TREVIKA_CLASS_STORE"]) as db:
        return db.execute("SELECT id, sent_ms, refused_ms, answer FROM outbox").fetchall()


def check_learner(store, env, expected, what, refused=0):
    """The store holds each statement of the learner's outbox once, and no other."""
    learner = env["TREVIKA_CLASS_LEARNER"]
    held = [statement["id"] for statement in store.statements(learner)]
    rows = outbox(env)
    kept = {row[0] for row in rows if row[2] == 0}
    if len(held) != len(set(held)):
        fail(f"{what}: the store holds a statement twice")
    # None: as many as the outbox holds (a store that stopped recording holds fewer than a round).
    expected = len(rows) if expected is None else expected
    if set(held) != kept or len(held) != expected:
        fail(f"{what}: the store holds {len(held)} of {learner}'s statements, the outbox "
             f"{len(kept)} to send, {expected} expected")
    if sum(1 for row in rows if row[2] != 0) != refused:
        fail(f"{what}: {refused} statements should have been refused")
    verbs = [s["verb"]["id"].rsplit("/", 1)[1] for s in store.statements(learner)]
    return {verb: verbs.count(verb) for verb in set(verbs)}


def faults_at(relay, steps):
    """Sets the relay's faults at their moments: (seconds, fault) with "down", "up", or a
    fault of the relay's."""
    def run():
        began = time.monotonic()
        for at, fault in steps:
            time.sleep(max(0, at - (time.monotonic() - began)))
            if fault == "down":
                relay.down()
            elif fault == "up":
                relay.fault = None
                relay.up()
            else:
                relay.fault = fault
    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    return thread


# Each row: its name, the relay's faults over time, the pause between checks (ms), and what the
# learner's process is told besides: what sending says at some moment, the locale.
ROWS = [
    ("down_at_start", [(0, "down"), (4, "up")], 20, {}),
    ("stopped_mid_round_and_started", [(1.5, "down"), (5, "up")], 50, {}),
    ("answers_500_for_a_while", [(0, "500"), (5, None)], 20, {}),
    ("answers_429_with_retry_after", [(0, "429"), (4, None)], 20, {}),
    ("answers_after_10_s", [(0, "slow"), (12, None)], 20, {}),
    ("closes_connections", [(0, "close"), (4, None)], 20, {}),
    ("a_comma_locale", [], 20, {"LC_ALL": "bg_BG.UTF-8", "LANG": "bg_BG.UTF-8"}),
    ("moved_to_https", [(0, "moved"), (5, None)], 20,
     {"TREVIKA_CLASS_EXPECT_STATE": "пренасочване към „https://127.0.0.1:"}),
    ("a_portals_page", [(0, "portal"), (5, None)], 20,
     {"TREVIKA_CLASS_EXPECT_STATE": "HTTP 200 без списъка на изпратените"}),
    ("too_large_over_ten", [(0, "toolarge")], 0, {}),
    ("retry_after_zero", [(0, "retry0"), (4, None)], 20, {}),
    ("streamed_past_its_limit", [(0, "streamed"), (5, None)], 20,
     {"TREVIKA_CLASS_EXPECT_STATE": "отговорът е по-дълъг от 1024 KB"}),
]

# Rows where sending stops, says why, and sends nothing more; fixed, the next start sends all.
STOPS = [
    ("not_found_for_every_post", "notfound", "(HTTP 404)"),
    ("a_proxy_asks_to_sign_in", "proxy", "(HTTP 407)"),
    ("store_read_only_after_the_first_batch", "readonly", "не може да се отбележи"),
]


def native(test, work):
    server = install()
    with open(work / "lrs.log", "w") as log:
        store = Store(server, log)
        relay = Relay(store.port)
        relay.up()
        try:
            for name, steps, pause, extra in ROWS:
                relay.fault = None
                if relay.server is None:
                    relay.up()
                env = learner_env(work, name, relay.endpoint(), TREVIKA_CLASS_PAUSE_MS=pause,
                                  **extra)
                before = relay.requests
                thread = faults_at(relay, steps)
                finish(start(test, "playsAndSends", env), name)
                thread.join()
                verbs = check_learner(store, env, ROUND, name)
                print(f"{name}: {verbs}, {relay.requests - before} requests")
                # Retry-After: 0 is no reason to ask again at once: a second at least.
                if name == "retry_after_zero" and relay.requests - before > 12:
                    fail(f"{name}: {relay.requests - before} requests in about 4 s of 429")

            for name, fault, told in STOPS:
                env = learner_env(work, name, relay.endpoint(), TREVIKA_CLASS_PAUSE_MS=20,
                                  TREVIKA_CLASS_EXPECT_REFUSAL=told)
                relay.fault, relay.store_file, relay.posts = fault, env["TREVIKA_CLASS_STORE"], 0
                finish(start(test, "playsAndSends", env), name)
                posts = relay.posts
                relay.fault = None
                if posts != 1:
                    fail(f"{name}: {posts} batches posted after sending stopped at the first")
                if fault == "readonly":
                    with sqlite3.connect(env["TREVIKA_CLASS_STORE"]) as db:
                        db.execute("DROP TRIGGER no_marks")
                del env["TREVIKA_CLASS_EXPECT_REFUSAL"]
                finish(start(test, "sendsWhatWaits", env), name + " (fixed)")
                # A store that cannot be written records nothing more of the round.
                expected = None if fault == "readonly" else ROUND
                verbs = check_learner(store, env, expected, name)
                print(f"{name}: stopped after one batch; fixed, the next start sent {verbs}")

            # Refused credentials stop the sending, said once; fixed, the next start sends.
            name = "wrong_credentials"
            relay.fault = "401"
            env = learner_env(work, name, relay.endpoint(), TREVIKA_CLASS_EXPECT_REFUSAL="(HTTP 401)")
            finish(start(test, "playsAndSends", env), name)
            if any(row[1] for row in outbox(env)):
                fail(f"{name}: statements were marked sent against a 401")
            relay.fault = None
            finish(start(test, "sendsWhatWaits", env), name + " (fixed)")
            print(f"{name}: {check_learner(store, env, ROUND, name)}")

            # Killed between recording and sending: the next start sends it all.
            name = "killed_before_sending"
            relay.down()
            env = learner_env(work, name, relay.endpoint(), TREVIKA_CLASS_HOLD=1)
            process = start(test, "playsAndSends", env)
            for line in process.stdout:
                if line.strip() == "recorded":
                    break
            process.send_signal(signal.SIGKILL)
            process.wait()
            relay.up()
            # One statement made malformed meanwhile: the store refuses it with its warnings;
            # it is kept aside, the rest go.
            with sqlite3.connect(env["TREVIKA_CLASS_STORE"]) as db:
                db.execute("UPDATE outbox SET statement=replace(statement, "
                           "'http://adlnet.gov/expapi/verbs/answered', 'answered') "
                           "WHERE row=(SELECT min(row) + 7 FROM outbox)")
            finish(start(test, "sendsWhatWaits", env), name)
            verbs = check_learner(store, env, ROUND - 1, name, refused=1)
            answer = [row[3] for row in outbox(env) if row[2] != 0][0]
            if not answer.startswith("HTTP 400"):
                fail(f"{name}: the refused statement kept {answer!r}")
            print(f"{name}: {verbs}, one refused: {answer[:120]}")

            # HTTPS with a school's own certificate authority: refused until it is named.
            name = "schools_own_authority"
            certificate, key = work / "school.pem", work / "school.key"
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                            "-days", "2", "-subj", "/CN=127.0.0.1",
                            "-addext", "subjectAltName=IP:127.0.0.1",
                            "-keyout", str(key), "-out", str(certificate)],
                           check=True, capture_output=True)
            secure = Relay(store.port, (str(certificate), str(key)))
            secure.up()
            env = learner_env(work, name, secure.endpoint(),
                              TREVIKA_CLASS_EXPECT_REFUSAL="Сертификатът на хранилището не е "
                                                           "доверен")
            finish(start(test, "playsAndSends", env), name)
            env["TREVIKA_CLASS_AUTHORITY"] = str(certificate)
            del env["TREVIKA_CLASS_EXPECT_REFUSAL"]
            finish(start(test, "sendsWhatWaits", env), name + " (named)")
            secure.down()
            print(f"{name}: {check_learner(store, env, ROUND, name)}")

            # A class: five learners at once while the store goes away twice.
            learners = [f"class_{n}" for n in range(1, 6)]
            envs = [learner_env(work, learner, relay.endpoint(), TREVIKA_CLASS_PAUSE_MS=100)
                    for learner in learners]
            thread = faults_at(relay, [(2, "down"), (5, "up"), (8, "down"), (11, "up")])
            processes = [start(test, "playsAndSends", env) for env in envs]
            for process, learner in zip(processes, learners):
                finish(process, learner)
            thread.join()
            answered = completed = 0
            for env, learner in zip(envs, learners):
                verbs = check_learner(store, env, ROUND, learner)
                answered += verbs.get("answered", 0)
                completed += verbs.get("completed", 0)
            if (answered, completed) != (5 * 60, 5):
                fail(f"the class: {answered} answered and {completed} completed")
            print(f"a class of five: {answered} answered, {completed} completed")

            # "Клас" over the store: every learner of the built-in table, each statement once.
            # Read in pages of the view's size (ClassReading::kPage), each statement once: the
            # store's pages may also hold a statement twice, which the view counts once.
            every = list({s["id"]: s for s in store.pages(
                {"activity": "urn:trevika:table:built-in", "related_activities": "true"},
                1000)}.values())
            learners = {s["actor"]["account"]["name"] for s in every}
            finish(start(test, "readsTheClassFromTheStore",
                         learner_env(work, "teacher", relay.endpoint(),
                                     TREVIKA_CLASS_EXPECT_LEARNERS=len(learners),
                                     TREVIKA_CLASS_EXPECT_STATEMENTS=len(every))), "the view")
            print(f"the class view read {len(every)} statements of {len(learners)} learners, "
                  f"with the teacher's key, asked after the pupil's was refused")

            # A page whose "more" leads to another port gets no key there; one that leads back
            # to itself is not read again.
            elsewhere = Listener()
            relay.elsewhere = elsewhere.port
            for fault, told in (("more-elsewhere", "на друг адрес"),
                                ("more-itself", "вече е прочетена")):
                relay.fault = fault
                finish(start(test, "readsNoPageItShouldNot",
                             learner_env(work, "teacher", relay.endpoint(),
                                         TREVIKA_CLASS_EXPECT_VIEW_FAULT=told)), fault)
            relay.fault = None
            if elsewhere.connections:
                fail(f"the class view went {elsewhere.connections} times where \"more\" led")
            print("a page's \"more\" to another port or to itself is told, not followed")
            finish(start(test, "triesTheConnection",
                         learner_env(work, "teacher", relay.endpoint())), "the connection")

            # What was sent is what the store gives back.
            finish(start(test, "givesBackUnchanged",
                         learner_env(work, "down_at_start", relay.endpoint())), "form")
            print("every statement given back as sent")
        finally:
            relay.down()
            store.stop()


def wine(test, work, wine_program):
    server = install()
    with open(work / "lrs.log", "w") as log:
        store = Store(server, log)
        try:
            env = learner_env(work, "wine", f"http://127.0.0.1:{store.port}/xAPI/")
            env["WINEDEBUG"] = "-all"
            env["TREVIKA_CLASS_STORE"] = "C:\\trevika-class-test\\p.sqlite"
            finish(start(test, "playsAndSends", env, wine_program), "wine", timeout=400)
            held = store.statements("wine")
            if len(held) != ROUND or len({s["id"] for s in held}) != ROUND:
                fail(f"wine: the store holds {len(held)} statements")
            finish(start(test, "givesBackUnchanged", env, wine_program), "wine form", timeout=400)
            print(f"trevika under Wine sent a round: {len(held)} statements")
        finally:
            store.stop()


def bench(program, work):
    with open(work / "lrs.log", "w") as log:
        store = Store(install(), log)
        try:
            env = dict(os.environ, TREVIKA_LRS=f"http://127.0.0.1:{store.port}/xAPI/",
                       QT_QPA_PLATFORM="offscreen")
            subprocess.run([str(program)], env=env, check=True)
        finally:
            store.stop()


def main():
    mode, test, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    work.mkdir(parents=True, exist_ok=True)
    for old in work.glob("*/p.sqlite*"):
        old.unlink()
    if mode == "native":
        native(test, work)
    elif mode == "bench":
        bench(test, work)
    else:
        wine(test, work, sys.argv[4])


if __name__ == "__main__":
    main()
