// The cloud render service's client over SoapClient: parameters written in the operation's
// order, records read back by their field names.
#include "designer/online/WebCloudOperation.h"

#include "platform/text/Numbers.h"

#include <QByteArray>

namespace designer::online {

namespace {

// One operation's parameters, in order, as their SOAP texts.
class CloudCall {
public:
    // Base of the other writers, which turn their value into text and end here. It returns the
    // same object so that calls can be chained, and the order of the chain becomes the order of
    // the parameters in the request.
    CloudCall& Text(const char* name, const std::string& value)
    {
        parameters.emplace_back(name, value);
        return *this;
    }
    CloudCall& Int(const char* name, int value) { return Text(name, platform::text::FormatInt(value)); }
    CloudCall& Float(const char* name, float value)
    {
        // Widening float to double is exact, so any rounding in the sent text comes from the
        // formatting alone.
        return Text(name, platform::text::FormatG(static_cast<double>(value)));
    }
    CloudCall& Bytes(const char* name, const std::string& value)
    {
        // fromRawData wraps the string's memory without copying it, which is enough because
        // toBase64 builds a new array before value can go away. The explicit size keeps zero bytes
        // inside the data. Base64 turns every 3 bytes into 4 characters with padding at the end,
        // so 5 bytes go out as 8 characters.
        const QByteArray encoded = QByteArray::fromRawData(value.data(), static_cast<qsizetype>(value.size())).toBase64();
        return Text(name, encoded.toStdString());
    }

    // Handed to SoapClient::Invoke as it stands by WebCloudOperationClient::Call.
    SoapClient::Parameters parameters;
};

// Like the other readers, it copies the values out of the XML into a record the caller owns, so
// the record stays valid after the answer's document is replaced.
std::unique_ptr<returnverify> ReadReturnverify(pugi::xml_node r)
{
    // An empty node handle tests false; it becomes a null record instead of one full of defaults,
    // which would look like an answer with Retid 0.
    if (!r)
        return nullptr;
    auto record = std::make_unique<returnverify>();
    record->Retid = ChildInt(r, "Retid");
    record->Retmes = ChildText(r, "Retmes");
    return record;
}

// Differs from ReadReturnverify by the JobId, which is the key the later job operations take.
std::unique_ptr<RetJob> ReadRetJob(pugi::xml_node r)
{
    if (!r)
        return nullptr;
    auto record = std::make_unique<RetJob>();
    record->Retid = ChildInt(r, "Retid");
    record->JobId = ChildText(r, "JobId");
    record->Retmes = ChildText(r, "Retmes");
    return record;
}

// Shared by Clouduserverify, GetUserInfo and QueryMoney, so a field added here appears in the
// results of all three.
std::unique_ptr<UserInfo> ReadUserInfo(pugi::xml_node r)
{
    if (!r)
        return nullptr;
    auto record = std::make_unique<UserInfo>();
    record->Flag = ChildInt(r, "Flag");
    record->UserID = ChildInt(r, "UserID");
    record->UserName = ChildText(r, "UserName");
    record->UserMoney = ChildFloat(r, "UserMoney");
    record->LastSN = ChildText(r, "LastSN");
    record->UserMail = ChildText(r, "UserMail");
    record->PreMoney = ChildFloat(r, "PreMoney");
    record->MD5Pwd = ChildText(r, "MD5Pwd");
    return record;
}

// Used by every operation that answers with a job. XML names are case-sensitive, so the spelling
// of each field name matters: the user is "UserId" here but "UserID" in ReadUserInfo.
std::unique_ptr<CRJob> ReadCRJob(pugi::xml_node r)
{
    if (!r)
        return nullptr;
    auto job = std::make_unique<CRJob>();
    job->JobId = ChildText(r, "JobId");
    job->JobName = ChildText(r, "JobName");
    job->UserId = ChildInt(r, "UserId");
    // Times stay as the text the service sent; nothing here parses or converts them.
    job->UploadTime = ChildText(r, "UploadTime");
    job->DesignFile = ChildText(r, "DesignFile");
    job->RenderType = ChildInt(r, "RenderType");
    job->RenderGrade = ChildInt(r, "RenderGrade");
    job->LightNess = ChildFloat(r, "LightNess");
    job->ImageWidth = ChildInt(r, "ImageWidth");
    job->ImageHeight = ChildInt(r, "ImageHeight");
    job->RenderStatus = ChildInt(r, "RenderStatus");
    job->RenderServer = ChildInt(r, "RenderServer");
    job->MaxFile = ChildText(r, "MaxFile");
    job->ImagePath = ChildText(r, "ImagePath");
    job->StartTime = ChildText(r, "StartTime");
    job->EndTime = ChildText(r, "EndTime");
    job->CostType = ChildInt(r, "CostType");
    job->CostValue = ChildFloat(r, "CostValue");
    job->PayFlag = ChildInt(r, "PayFlag");
    job->Memo = ChildText(r, "Memo");
    job->ClientName = ChildText(r, "ClientName");
    job->SampleRoom = ChildText(r, "SampleRoom");
    return job;
}

// Turns each interface method into one SOAP call in three steps: CloudCall collects the
// parameters, Call sends them and keeps the answer, and a Read function copies the result into a
// record. MulChangRenderStatus alone builds its request by hand. Calls on one instance must follow
// one another, because each of the others replaces the shared lastAnswer.
class WebCloudOperationClient final : public WebCloudOperationSoap {
public:
    explicit WebCloudOperationClient(SoapClient client) : client(std::move(client)) {}

    std::unique_ptr<RetJob> CloudCreatetask(const std::string& JobName, int UserId, const online::Bytes& DesignFile,
                                            int RenderType, int RenderGrade, int ImageWidth, int ImageHeight,
                                            float LightNess, const std::string& ClientName,
                                            const std::string& SampleRoom, int CostType, float CostValue) override
    {
        // The temporary CloudCall lives until the end of the whole return statement, so the
        // reference that the chain yields is still valid while Call uses it. When a parameter is
        // added, its place in the chain matters as well as its name.
        return ReadRetJob(Call("CloudCreatetask", CloudCall()
                                                      .Text("JobName", JobName)
                                                      .Int("UserId", UserId)
                                                      .Bytes("DesignFile", DesignFile)
                                                      .Int("RenderType", RenderType)
                                                      .Int("RenderGrade", RenderGrade)
                                                      .Int("ImageWidth", ImageWidth)
                                                      .Int("ImageHeight", ImageHeight)
                                                      .Float("LightNess", LightNess)
                                                      .Text("ClientName", ClientName)
                                                      .Text("SampleRoom", SampleRoom)
                                                      .Int("CostType", CostType)
                                                      .Float("CostValue", CostValue)));
    }
    std::unique_ptr<CRJob> GetClientJob(const std::string& JobID) override
    {
        return ReadCRJob(Call("GetClientJob", CloudCall().Text("JobID", JobID)));
    }
    // All four texts go out exactly as passed, with no hashing or trimming on the way, so the
    // caller supplies each in the form the service expects.
    std::unique_ptr<UserInfo> Clouduserverify(const std::string& username, const std::string& password,
                                              const std::string& codekey, const std::string& opcode, int Type) override
    {
        return ReadUserInfo(Call("Clouduserverify", CloudCall()
                                                        .Text("username", username)
                                                        .Text("password", password)
                                                        .Text("codekey", codekey)
                                                        .Text("opcode", opcode)
                                                        .Int("Type", Type)));
    }
    // Takes the numeric user id where Clouduserverify takes a name and password; both fill the
    // same kind of record.
    std::unique_ptr<UserInfo> GetUserInfo(int userid, const std::string& codekey) override
    {
        return ReadUserInfo(Call("GetUserInfo", CloudCall().Int("userid", userid).Text("codekey", codekey)));
    }
    std::unique_ptr<CRJob> GetPro3dJob(const std::string& ServerName) override
    {
        return ReadCRJob(Call("GetPro3dJob", CloudCall().Text("ServerName", ServerName)));
    }
    // Identifies the server by number, whereas GetPro3dJob asks by server name. MaxFile is sent as
    // text, not as encoded file content.
    std::unique_ptr<returnverify> PutPro3dJob(int ServerID, const std::string& JobId, const std::string& MaxFile,
                                              const std::string& Memo) override
    {
        return ReadReturnverify(Call(
            "PutPro3dJob",
            CloudCall().Int("ServerID", ServerID).Text("JobId", JobId).Text("MaxFile", MaxFile).Text("Memo", Memo)));
    }
    std::unique_ptr<CRJob> GetRenderJob(const std::string& ServerName) override
    {
        return ReadCRJob(Call("GetRenderJob", CloudCall().Text("ServerName", ServerName)));
    }
    // Sends the same parameters as PutRenderJob plus the picture, which stands between EndTime and
    // Memo. ImageData is raw bytes and is encoded here, so a caller must not encode it first.
    std::unique_ptr<returnverify> PutRenderJobEnd(int ServerID, const std::string& JobId, int RenderStatus,
                                                  const std::string& StartTime, const std::string& EndTime,
                                                  const online::Bytes& ImageData, const std::string& Memo) override
    {
        return ReadReturnverify(Call("PutRenderJobEnd", CloudCall()
                                                            .Int("ServerID", ServerID)
                                                            .Text("JobId", JobId)
                                                            .Int("RenderStatus", RenderStatus)
                                                            .Text("StartTime", StartTime)
                                                            .Text("EndTime", EndTime)
                                                            .Bytes("ImageData", ImageData)
                                                            .Text("Memo", Memo)));
    }
    std::unique_ptr<returnverify> PutRenderJob(int ServerID, const std::string& JobId, int RenderStatus,
                                               const std::string& StartTime, const std::string& EndTime,
                                               const std::string& Memo) override
    {
        return ReadReturnverify(Call("PutRenderJob", CloudCall()
                                                         .Int("ServerID", ServerID)
                                                         .Text("JobId", JobId)
                                                         .Int("RenderStatus", RenderStatus)
                                                         .Text("StartTime", StartTime)
                                                         .Text("EndTime", EndTime)
                                                         .Text("Memo", Memo)));
    }
    // Money travels as the formatted text of a single-precision value, like the other Float
    // parameters.
    std::unique_ptr<returnverify> PayTessmobi(int UserID, float Money, const std::string& CodeKey) override
    {
        return ReadReturnverify(
            Call("PayTessmobi", CloudCall().Int("UserID", UserID).Float("Money", Money).Text("CodeKey", CodeKey)));
    }
    std::unique_ptr<UserInfo> QueryMoney(int userid) override
    {
        return ReadUserInfo(Call("QueryMoney", CloudCall().Int("userid", userid)));
    }
    float QueryPreMoney(const std::string& LastSN) override
    {
        // The answer is a bare number, not a record. For a result without text, get() yields an
        // empty string and not a null pointer, so AnswerFloat always receives a valid string.
        return AnswerFloat(Call("QueryPreMoney", CloudCall().Text("LastSN", LastSN)).text().get());
    }
    std::unique_ptr<returnverify> SendMail(int userid, const std::string& jobID) override
    {
        return ReadReturnverify(Call("SendMail", CloudCall().Int("userid", userid).Text("jobID", jobID)));
    }
    std::string GetUserJobs(int UserID) override
    {
        // get() points into the document held by lastAnswer; returning std::string copies the text
        // before a later call can replace that document. A result without text comes back as an
        // empty string, so it cannot be told apart from a user without jobs.
        return Call("GetUserJobs", CloudCall().Int("UserID", UserID)).text().get();
    }
    std::string GetJobFilePath(int count, int renderServer) override
    {
        // Copied out as in GetUserJobs, with an empty string when the result has no text.
        return Call("GetJobFilePath", CloudCall().Int("count", count).Int("renderServer", renderServer)).text().get();
    }
    std::unique_ptr<returnverify> ChangFirstRenderserver(int RenderServer, const std::string& clientname) override
    {
        return ReadReturnverify(Call("ChangFirstRenderserver",
                                     CloudCall().Int("RenderServer", RenderServer).Text("clientname", clientname)));
    }
    std::unique_ptr<returnverify> ChangFirstRenderserverYsh(int RenderServer, const std::string& clientname) override
    {
        return ReadReturnverify(Call("ChangFirstRenderserverYsh",
                                     CloudCall().Int("RenderServer", RenderServer).Text("clientname", clientname)));
    }
    std::unique_ptr<returnverify> MulChangRenderStatus(const ArrayOfString& JobIDs) override
    {
        // An array does not fit the flat name and text pairs of CloudCall, so the call element is
        // filled directly. The ids "A1" and "B2" become one JobIDs element with two children named
        // string, in that order. An empty list still sends the JobIDs element, without children.
        // The local answer keeps its document alive until the record has been read, and lastAnswer
        // is left alone.
        const SoapAnswer answer = client.InvokeWith("MulChangRenderStatus", [&JobIDs](pugi::xml_node call) {
            pugi::xml_node list = call.append_child("JobIDs");
            for (const std::string& id : JobIDs)
                list.append_child("string").text().set(id.c_str());
        });
        return ReadReturnverify(answer.Result);
    }
    std::unique_ptr<returnverify> ChangRenderStatus(const std::string& JobID, int status) override
    {
        return ReadReturnverify(Call("ChangRenderStatus", CloudCall().Text("JobID", JobID).Int("status", status)));
    }
    std::unique_ptr<returnverify> UpLoadImgFile(const std::string& JobID, const online::Bytes& imageFile, int wight,
                                                int hight) override
    {
        // The names "wight" and "hight" are part of the request, so correcting their spelling here
        // would change what is sent to the service.
        return ReadReturnverify(Call(
            "UpLoadImgFile",
            CloudCall().Text("JobID", JobID).Bytes("imageFile", imageFile).Int("wight", wight).Int("hight", hight)));
    }
    std::unique_ptr<CRJob> GetProTopJob(int status, int serverID) override
    {
        return ReadCRJob(Call("GetProTopJob", CloudCall().Int("status", status).Int("serverID", serverID)));
    }
    std::unique_ptr<CRJob> GetProTopJobAgain(int status, int serverID, const std::string& JobID) override
    {
        // Sends what GetProTopJob sends and then a JobID, under an operation name of its own.
        return ReadCRJob(Call("GetProTopJobAgain",
                              CloudCall().Int("status", status).Int("serverID", serverID).Text("JobID", JobID)));
    }
    std::unique_ptr<CRJob> GetPayTopJob(int status, int PayFlag) override
    {
        // Filters by PayFlag where GetProTopJob filters by server.
        return ReadCRJob(Call("GetPayTopJob", CloudCall().Int("status", status).Int("PayFlag", PayFlag)));
    }
    std::unique_ptr<returnverify> ChangeRenderServer(const std::string& JobID, int ServerID) override
    {
        return ReadReturnverify(Call("ChangeRenderServer", CloudCall().Text("JobID", JobID).Int("ServerID", ServerID)));
    }
    std::unique_ptr<returnverify> QueryRenderServer(const std::string& ServerName) override
    {
        return ReadReturnverify(Call("QueryRenderServer", CloudCall().Text("ServerName", ServerName)));
    }
    std::unique_ptr<returnverify> QueryCost(int flagpay) override
    {
        return ReadReturnverify(Call("QueryCost", CloudCall().Int("flagpay", flagpay)));
    }
    std::unique_ptr<returnverify> ChangeCost(int flagpay, float costvalue, const std::string& JobID) override
    {
        // The chain follows the signature: flag, then cost, then the job id last, unlike
        // ChangRenderStatus, where the id comes first.
        return ReadReturnverify(
            Call("ChangeCost", CloudCall().Int("flagpay", flagpay).Float("costvalue", costvalue).Text("JobID", JobID)));
    }

private:
    // The answer's result element; the document is kept until the record has been read.
    pugi::xml_node Call(const std::string& operation, const CloudCall& call)
    {
        // Storing the answer in the member keeps the returned node usable, because a pugixml node
        // is only a handle into its document. The next Call drops the old document, so a node must
        // be read at once and never kept. If Invoke throws, the assignment does not happen and the
        // previous answer stays.
        lastAnswer = client.Invoke(operation, call.parameters);
        return lastAnswer.Result;
    }

    SoapClient client;
    // Owns the document behind the node that Call returned last.
    SoapAnswer lastAnswer;
};

}  // namespace

std::shared_ptr<WebCloudOperationSoap> GetWebCloudOperationSoap(bool useWSDL, const std::string& address,
                                                                const SoapSite& site)
{
    std::string where = address;
    // The site is used only when no address was given. The path begins with a slash, so BaseUrl is
    // expected without one at its end.
    if (where.empty() && !site.BaseUrl.empty())
        where = site.BaseUrl + "/cloudproduct/WebCloudOperation.asmx" + (useWSDL ? "?wsdl" : "");
    // Reached when both the address and the site's BaseUrl are empty; callers have to test the
    // pointer before using it.
    if (where.empty())
        return nullptr;
    // The namespace comes from the site even when the address was given. useWSDL is passed on in
    // both cases, so a given address must be of the matching kind, a WSDL document or the service
    // itself.
    return std::make_shared<WebCloudOperationClient>(
        SoapClient(useWSDL, where, "WebCloudOperation", "WebCloudOperationSoap", site.Namespace));
}

}  // namespace designer::online
